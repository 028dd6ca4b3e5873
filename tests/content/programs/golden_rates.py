# Farms with all research and all drones, fast enough for each of the golden hats. Every function prints
# how much of its item came in per minute.

from cheat_mining_utils import *
import cheat_cactus
import cheat_maze
import cheat_multi

MAZE_SIZE = 5

def report(item, one_round, rounds):
    clear()
    # The first round also tills and waters the field.
    one_round()
    start = get_time()
    before = num_items(item)
    for _ in range(rounds):
        one_round()
    quick_print((num_items(item) - before) * 60 / (get_time() - start))

# Plants on every other tile, again and again until the plant wishes for the grass on one of the others.
def with_companions(entity):
    def tile():
        if (get_pos_x() + get_pos_y()) % 2 == 1:
            return
        harvest_when_ripe()
        water_if_dry()
        while plant_prepared(entity):
            kind, (x, y) = get_companion()
            if kind == Entities.Grass and (x + y) % 2 == 1:
                return

    def row(y):
        visit(row_tiles(y), tile)

    def one_round():
        cheat_multi.in_parallel(row)

    return one_round

def sunflower_column(x):
    for y in range(get_world_size()):
        move_to(x, y)
        harvest_when_ripe()
        plant_prepared(Entities.Sunflower)
        water_if_dry()

def sunflower_round():
    cheat_multi.in_parallel(sunflower_column)

# Each drone has a small maze of its own.
def maze_plot(i):
    per_row = get_world_size() // MAZE_SIZE
    x = i % per_row * MAZE_SIZE + MAZE_SIZE // 2
    y = i // per_row * MAZE_SIZE + MAZE_SIZE // 2
    # No maze may go up while another drone is still on its way.
    move_to(x, y)
    wait(2)
    for _ in range(10):
        cheat_maze.solve_maze(MAZE_SIZE)
        move_to(x, y)

def maze_round():
    cheat_multi.in_parallel(maze_plot)

def wood():
    report(Items.Wood, with_companions(Entities.Tree), 2)

def carrot():
    report(Items.Carrot, with_companions(Entities.Carrot), 2)

def cactus():
    report(Items.Cactus, cheat_multi.farm_cacti, 1)

def pumpkin():
    report(Items.Pumpkin, cheat_multi.farm_pumpkins, 2)

def gold():
    report(Items.Gold, maze_round, 1)

def power():
    report(Items.Power, sunflower_round, 2)
