# Stone pumpkins by scouting, and iron and quartz by prospecting.

from cheat_mining_utils import *

PROSPECTING_STEPS = 80
SMALLEST_PUMPKIN = 3
QUARTZ_DEPTH = 48
DIGS_PER_STEP = 8

# prospect_iron() gives None when the iron is straight below, or still too far down.
def find_iron():
    for _ in range(PROSPECTING_STEPS):
        direction = prospect_iron()
        if direction != None:
            move(direction)
        elif dig_until([Grounds.Iron], depth() + DIGS_PER_STEP):
            return True
    return False

# On level ground, the nearest quartz is straight below the tile from which no step gets closer.
def find_quartz():
    level_field(max(depth(), QUARTZ_DEPTH))
    nearest = prospect_quartz()
    heading = 0
    failed_steps = 0
    for _ in range(PROSPECTING_STEPS):
        if nearest == None:
            return False
        if failed_steps == len(DIRECTIONS):
            return dig_until([Grounds.Quartz], depth() + nearest)
        move(DIRECTIONS[heading])
        distance = prospect_quartz()
        if distance != None and distance < nearest:
            nearest = distance
            failed_steps = 0
        else:
            move(DIRECTIONS[(heading + 2) % 4])
            heading = (heading + 1) % 4
            failed_steps += 1
    return False

def run():
    check("prospected iron", find_iron() and gain_of(Items.Iron, dig) > 0)
    check("prospected quartz", find_quartz() and gain_of(Items.Quartz, dig) > 0)
    found = scout([Grounds.Petrified_Pumpkin], columns_every(SMALLEST_PUMPKIN))
    check("dug up a stone pumpkin", found and gain_of(Items.Pumpkin, dig) > 0)
