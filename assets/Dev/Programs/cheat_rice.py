# Rice on a layer of clay.

from cheat_mining_utils import *

def run():
    if not check("found clay", scout([Grounds.Clay])):
        return
    check("planted rice", plant(Entities.Rice))
    check("the clay is a terrace", get_ground_type() == Grounds.Rice_Terrace)
    quick_print("rice:", gain_of(Items.Rice, harvest_when_ripe))
    check("the terrace has dried", get_ground_type() == Grounds.Dry_Rice_Terrace)
