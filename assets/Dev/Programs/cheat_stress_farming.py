# As much farming at once as the game allows, to see how it copes.

import cheat_config
from cheat_utils import *

# The farm only gets as big as the research allows.
WORLD_SIZE = 64
CROPS = [Entities.Grass, Entities.Bush, Entities.Tree, Entities.Carrot, Entities.Pumpkin, Entities.Cactus]
HATS = [Hats.Straw_Hat, Hats.Cap, Hats.Party_Hat, Hats.Chef_Hat, Hats.Top_Hat]

def pick(choices):
    return choices[random() * len(choices) // 1]

# Lets every drone call work() on its own rows until the time is up. Returns the number of calls.
def swarm(work):
    end = get_time() + cheat_config.STRESS_SECONDS
    drones = min(max_drones(), get_world_size())

    def work_rows(first_row):
        calls = 0
        y = first_row
        while get_time() < end:
            visit(row_tiles(y), work)
            calls += get_world_size()
            y += drones
            if y >= get_world_size():
                y = first_row
        return calls

    helpers = []
    for row in range(1, drones):
        helpers.append(spawn_drone(work_rows, row))
    calls = work_rows(0)
    for helper in helpers:
        calls += wait_for(helper)
    return calls

def farm_tile():
    if can_harvest():
        harvest()
    plant_prepared(pick(CROPS))
    water_if_dry()
    if random() < 0.1:
        use_item(Items.Fertilizer)
    if get_entity_type() == Entities.Cactus and measure(East) != None and get_pos_x() < get_world_size() - 1:
        swap(East)
    if random() < 0.02:
        change_hat(pick(HATS))

def run():
    set_world_size(WORLD_SIZE)
    set_execution_speed(0)
    quick_print("farmed", swarm(farm_tile), "tiles with", max_drones(), "drones")
