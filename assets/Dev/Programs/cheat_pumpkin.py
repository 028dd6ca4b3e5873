# One pumpkin as big as the farm.

from cheat_utils import *

# Keeps coming back to the tiles until each has a ripe pumpkin, or the seeds run out.
def ripen_pumpkins(tiles):
    while tiles:
        unfinished = []
        for x, y in tiles:
            move_to(x, y)
            if get_entity_type() != Entities.Pumpkin:
                if not plant_prepared(Entities.Pumpkin):
                    return
                water_if_dry()
            if not can_harvest():
                unfinished.append((x, y))
        tiles = unfinished
        if len(tiles) == 1:
            do_a_flip()

def run():
    ripen_pumpkins(all_tiles())
    quick_print("giant pumpkin:", gain_of(Items.Pumpkin, harvest))
