# Power from sunflowers, always picking one with the most petals.

from cheat_utils import *

# Returns the planted tiles by their number of petals.
def plant_sunflowers():
    tiles_with = {}
    for x, y in all_tiles():
        move_to(x, y)
        if plant_prepared(Entities.Sunflower):
            water_if_dry()
            petals = measure()
            if petals not in tiles_with:
                tiles_with[petals] = []
            tiles_with[petals].append((x, y))
    return tiles_with

def farm_sunflowers():
    tiles_with = plant_sunflowers()
    while tiles_with:
        visit(tiles_with.pop(max(tiles_with)), harvest_when_ripe)

def run():
    quick_print("power:", gain_of(Items.Power, farm_sunflowers))
