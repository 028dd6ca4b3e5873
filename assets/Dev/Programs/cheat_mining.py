# Digging, the underground senses and building.

from cheat_mining_utils import *

COLORS = [Grounds.Block_Red, Grounds.Block_Green, Grounds.Block_Blue]
COAL_DEPTH = 10
CHUNK_DEPTH = 16

def test_senses():
    start = depth()
    check("ground has hardness", get_hardness() >= 1)
    check("ground has stability", get_stability() >= 1)
    check("digging gives a block", gain_of(Items.Block, dig) >= 1)
    check("digging goes down by one", depth() == start + 1)
    for direction in DIRECTIONS:
        check("the hole has a wall to the " + str(direction), get_pos_z(direction) > get_pos_z())

def test_building():
    start = depth()
    for color in COLORS:
        check("placed " + str(color), place(color) and get_ground_type() == color)
    check("the tower is three high", depth() == start - len(COLORS))
    dig_to(start)
    check("the tower is gone", get_ground_type() not in COLORS)

# One layer at a time, since what caves in is lost.
def strip_layers():
    start = depth()
    for layer in range(start, start + COAL_DEPTH):
        level_field(layer)

def run():
    test_senses()
    test_building()
    quick_print("coal:", gain_of(Items.Coal, strip_layers))
    dig_to(CHUNK_DEPTH + 1)
    check("dug through the first chunk", depth() > CHUNK_DEPTH)
