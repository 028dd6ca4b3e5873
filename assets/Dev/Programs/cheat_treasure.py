# From the basalt to the map, and from the map to the chest.

from cheat_mining_utils import *

DIRECTION_OF = {"N": North, "E": East, "S": South, "W": West}

# The letters of a path without its detours: where it comes back to a tile, all since then is dropped.
def shorten(path):
    letters = []
    trail = [(0, 0, 0)]
    for letter in path:
        x, y, z = trail[-1]
        if letter == "D":
            tile = (x, y, z + 1)
        else:
            dx, dy = STEP[DIRECTION_OF[letter]]
            tile = (x + dx, y + dy, z)
        if tile in trail:
            while trail[-1] != tile:
                trail.pop()
                letters.pop()
        else:
            trail.append(tile)
            letters.append(letter)
    return letters

def follow(letters):
    for letter in letters:
        if letter == "D":
            dig()
        else:
            move(DIRECTION_OF[letter])

def run():
    if not check("found basalt", scout([Grounds.Basalt])):
        return
    map_depth = depth() + 1
    x, y = measure()
    move_to(x, y)
    if not check("found the map", dig_until([Grounds.Treasure_Map], map_depth)):
        return
    path = measure()
    follow(shorten(path))
    check("found the chest", get_entity_type() == Entities.Underground_Treasure)
    quick_print("a path of", len(path), "steps gives", gain_of(Items.Gold, harvest))
