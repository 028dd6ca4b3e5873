# The minefield. The soot below a safe crate counts the mines around it.

from cheat_mining_utils import *

# Learns what one counter tells about the crates around it. False if that is nothing yet.
def deduce(tile, counter, field):
    open_tiles = []
    for neighbour in neighbours(tile[0], tile[1]):
        if neighbour in field["mines"]:
            counter -= 1
        elif neighbour in field["unknown"]:
            open_tiles.append(neighbour)
    if counter != 0 and counter != len(open_tiles):
        return False
    for neighbour in open_tiles:
        field["unknown"].remove(neighbour)
        if counter == 0:
            field["safe"].append(neighbour)
        else:
            field["mines"].add(neighbour)
    return True

# Goes on until a safe crate is known. If the counters give none away, it guesses.
def find_safe_crate(field):
    counters = field["counters"]
    progress = True
    while progress and not field["safe"]:
        progress = False
        for tile in list(counters):
            if deduce(tile, counters[tile], field):
                counters.pop(tile)
                progress = True
    if not field["safe"] and field["unknown"]:
        guess = list(field["unknown"])[0]
        field["unknown"].remove(guess)
        field["safe"].append(guess)

# Starts above a crate of an uncovered layer. True once the puzzle is solved, which blanks the counters.
def solve_minefield():
    first = (get_pos_x(), get_pos_y())
    field = {"unknown": set(all_tiles()), "safe": [first], "mines": set(), "counters": {}}
    field["unknown"].remove(first)
    while field["safe"]:
        tile = field["safe"].pop()
        move_to(tile[0], tile[1])
        dig()
        if get_entity_type() == Entities.Dynamite:
            # A bad guess, but a quick drone can pull the fuse.
            harvest()
            field["mines"].add(tile)
        elif measure() == None:
            return True
        else:
            field["counters"][tile] = measure()
        find_safe_crate(field)
    return False

def run():
    if check("found the minefield", scout([Grounds.Dynamite])):
        level_field(depth())
        move_to(get_world_size() // 2, get_world_size() // 2)
        check("solved the minefield", solve_minefield())
