# Popping mushroom blocks in pairs.

from cheat_mining_utils import *

# A block can only be pushed downhill. With this pattern, every tile is a hole or lies beside one.
def dig_holes():
    for x, y in all_tiles():
        if (x + 2 * y) % 5 == 0:
            move_to(x, y)
            if get_ground_type() == Grounds.Mushroom:
                dig()

def pop_here():
    if get_ground_type() != Grounds.Mushroom:
        return False
    for direction in DIRECTIONS:
        if can_push(direction) and measure(direction) == measure():
            return push(direction)
    return False

# Returns the number of pairs.
def pop_all():
    pairs = 0
    pairs_before = -1
    while pairs > pairs_before:
        pairs_before = pairs
        for x, y in all_tiles():
            move_to(x, y)
            while pop_here():
                pairs += 1
    return pairs

def run():
    if check("found mushrooms", scout([Grounds.Mushroom])):
        level_field(depth())
        dig_holes()
        quick_print("pairs:", pop_all())
