# The three ways to set off dynamite.

from cheat_mining_utils import *

DRILL_DIGS = 3

def throw():
    use_item(Items.Dynamite)

def plant_and_dig():
    plant_prepared(Entities.Dynamite)
    dig()

def drill():
    change_hat(Hats.Explosive_Drill_Hat)
    for _ in range(DRILL_DIGS):
        dig()
    change_hat(Hats.Mining_Hat)

def run():
    before = num_items(Items.Dynamite)
    for name, blast in [("planted", plant_and_dig), ("thrown", throw), ("drilled", drill)]:
        start = depth()
        blast()
        check(name + " dynamite makes a crater", depth() > start + 1)
    check("five dynamite were used", before - num_items(Items.Dynamite) == 2 + DRILL_DIGS)
