# Mazes, solved by keeping one hand on the wall.

from cheat_utils import *

CLOCKWISE = [North, East, South, West]

def substance_for(size):
    return size * 2 ** (num_unlocked(Unlocks.Mazes) - 1)

def grow_maze(size):
    return plant_prepared(Entities.Bush) and use_item(Items.Weird_Substance, substance_for(size))

# Turn right where that is possible, and else as little to the left as it takes.
def follow_right_wall():
    heading = 0
    while get_entity_type() == Entities.Hedge:
        heading = (heading + 1) % 4
        while not move(CLOCKWISE[heading]):
            heading = (heading + 3) % 4

def solve_maze(size):
    if grow_maze(size):
        follow_right_wall()
        harvest()

def run():
    for size in [3, 5, get_world_size()]:
        before = num_items(Items.Gold)
        solve_maze(size)
        quick_print("maze of", size, "gives", num_items(Items.Gold) - before)
