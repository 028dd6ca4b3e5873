# The same problems again, shared out among many drones.

from cheat_utils import *
from cheat_cactus import plant_cactus, sort_row, sort_column
from cheat_farming import grow_bush_with_companion, plant_tree_on_checkerboard
from cheat_pumpkin import ripen_pumpkins

# Calls task(i) for every row or column, each on a drone of its own as long as there are any.
def in_parallel(task):
    helpers = []
    for i in range(get_world_size()):
        helper = spawn_drone(task, i)
        if helper:
            helpers.append(helper)
        else:
            task(i)
    for helper in helpers:
        wait_for(helper)

def wood_row(y):
    visit(row_tiles(y), plant_tree_on_checkerboard)
    visit(row_tiles(y), harvest_when_ripe)

def farm_wood():
    in_parallel(wood_row)

def cactus_row(y):
    visit(row_tiles(y), plant_cactus)
    sort_row(y)

def farm_cacti():
    in_parallel(cactus_row)
    in_parallel(sort_column)
    harvest_when_ripe()

# A wish reaches three tiles, so the drones keep well apart.
def companion_row(y):
    if y % 4 == 0:
        visit(row_tiles(y), grow_bush_with_companion)

def farm_companions():
    in_parallel(companion_row)

def pumpkin_row(y):
    ripen_pumpkins(row_tiles(y))

def farm_pumpkins():
    in_parallel(pumpkin_row)
    harvest()

def run():
    quick_print("wood:", gain_of(Items.Wood, farm_wood))
    quick_print("cacti:", gain_of(Items.Cactus, farm_cacti))
    quick_print("wood with companions:", gain_of(Items.Wood, farm_companions))
    quick_print("pumpkins:", gain_of(Items.Pumpkin, farm_pumpkins))
