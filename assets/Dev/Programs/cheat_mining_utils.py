# Finding things underground. A depth counts the blocks below the grass.

import cheat_config
from cheat_utils import *

DIRECTIONS = [North, East, South, West]
STEP = {North: (0, 1), East: (1, 0), South: (0, -1), West: (-1, 0)}

def check(what, passed):
    if passed:
        quick_print("OK", what)
    else:
        quick_print("FAIL", what)
    return passed

def wait(seconds):
    end = get_time() + seconds
    while get_time() < end:
        do_a_flip()

def on_farm(x, y):
    return min(x, y) >= 0 and max(x, y) < get_world_size()

# The up to eight tiles around one.
def neighbours(x, y):
    tiles = []
    for dx in range(-1, 2):
        for dy in range(-1, 2):
            if (dx != 0 or dy != 0) and on_farm(x + dx, y + dy):
                tiles.append((x + dx, y + dy))
    return tiles

def depth():
    return 0 - get_pos_z()

def dig_to(target):
    while depth() < target:
        dig()

# True when one of the grounds came up before the limit.
def dig_until(grounds, limit):
    while get_ground_type() not in grounds:
        if depth() >= limit:
            return False
        dig()
    return True

def five_columns():
    size = get_world_size()
    near = size // 4
    far = size - 1 - near
    return [(size // 2, size // 2), (near, near), (near, far), (far, far), (far, near)]

# Enough columns to hit anything that is this wide.
def columns_every(spacing):
    columns = []
    for x in range(spacing - 1, get_world_size(), spacing):
        for y in range(spacing - 1, get_world_size(), spacing):
            columns.append((x, y))
    return columns

# Digs the columns down together, so that none buries what another would have found.
# Ends above one of the grounds, or returns False.
def scout(grounds, columns=None):
    if columns == None:
        columns = five_columns()
    start = depth()
    for limit in range(start + 4, start + cheat_config.SCOUT_DEPTH, 4):
        for x, y in columns:
            move_to(x, y)
            if dig_until(grounds, limit):
                return True
    return False

def level_field(target):
    for x, y in all_tiles():
        move_to(x, y)
        dig_to(target)
