# The rich soils against plain soil. The crop is a lone cactus, whose yield nothing else changes.

from cheat_mining_utils import *

def yield_here():
    plant_prepared(Entities.Cactus)
    return gain_of(Items.Cactus, harvest_when_ripe)

def run():
    plain = yield_here()
    for soil in [Grounds.Loam, Grounds.Peat]:
        if check("found " + str(soil), scout([soil])):
            check(str(soil) + " doubles the yield", yield_here() == 2 * plain)
