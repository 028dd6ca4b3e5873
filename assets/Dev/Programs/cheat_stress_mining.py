# As much digging at once as the game allows, to see how it copes.

from cheat_mining_utils import *
from cheat_stress_farming import WORLD_SIZE, pick, swarm

SHAFT_DEPTH = 5

def dig_shaft():
    dig_to(depth() + SHAFT_DEPTH)

def throw_dynamite():
    use_item(Items.Dynamite)

def place_and_dig():
    place(Grounds.Block_Red)
    dig()

def place_and_push():
    place(Grounds.Block_Blue)
    push(pick(DIRECTIONS))

def prospect():
    prospect_iron()
    prospect_quartz()

EXTRAS = [dig_shaft, throw_dynamite, place_and_dig, place_and_push, prospect]

def mine_tile():
    dig()
    if random() < 0.1:
        pick(EXTRAS)()

def run():
    set_world_size(WORLD_SIZE)
    set_execution_speed(0)
    change_hat(Hats.Explosive_Drill_Hat)
    quick_print("mined", swarm(mine_tile), "tiles, down to", depth())
    change_hat(Hats.Mining_Hat)
