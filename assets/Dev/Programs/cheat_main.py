# Plays through everything in the game. Each phase prints OK or FAIL for what it checks.

import cheat_config
from cheat_mining_utils import check

import cheat_farming
import cheat_pumpkin
import cheat_cactus
import cheat_sunflower
import cheat_maze
import cheat_dino
import cheat_multi
import cheat_mining
import cheat_dynamite
import cheat_bamboo
import cheat_rice
import cheat_soils
import cheat_ores
import cheat_mushroom
import cheat_sweeper
import cheat_treasure
import cheat_pyramid
import cheat_stress_farming
import cheat_stress_mining

# The name, the switch, the program and an item that it has to earn.
PHASES = [
    ("farming", cheat_config.FARMING, cheat_farming.run, Items.Carrot),
    ("pumpkin", cheat_config.PUMPKIN, cheat_pumpkin.run, Items.Pumpkin),
    ("cactus", cheat_config.CACTUS, cheat_cactus.run, Items.Cactus),
    ("sunflower", cheat_config.SUNFLOWER, cheat_sunflower.run, Items.Power),
    ("maze", cheat_config.MAZE, cheat_maze.run, Items.Gold),
    ("dino", cheat_config.DINO, cheat_dino.run, Items.Bone),
    ("multi", cheat_config.MULTI, cheat_multi.run, Items.Wood),
    ("mining", cheat_config.MINING, cheat_mining.run, Items.Coal),
    ("dynamite", cheat_config.DYNAMITE, cheat_dynamite.run, Items.Block),
    ("bamboo", cheat_config.BAMBOO, cheat_bamboo.run, Items.Bamboo),
    ("rice", cheat_config.RICE, cheat_rice.run, Items.Rice),
    ("soils", cheat_config.SOILS, cheat_soils.run, Items.Cactus),
    ("ores", cheat_config.ORES, cheat_ores.run, Items.Quartz),
    ("mushroom", cheat_config.MUSHROOM, cheat_mushroom.run, Items.Mushroom),
    ("sweeper", cheat_config.SWEEPER, cheat_sweeper.run, Items.Dynamite),
    ("treasure", cheat_config.TREASURE, cheat_treasure.run, Items.Gold),
    ("pyramid", cheat_config.PYRAMID, cheat_pyramid.run, Items.Power),
    ("stress_farming", cheat_config.STRESS_FARMING, cheat_stress_farming.run, Items.Hay),
    ("stress_mining", cheat_config.STRESS_MINING, cheat_stress_mining.run, Items.Block)
]

def play(name, run, item):
    if cheat_config.CLEAR_BETWEEN_PHASES:
        clear()
    quick_print("---", name, "---")
    before = num_items(item)
    run()
    gained = num_items(item) - before
    check(name + " earns " + str(gained) + " " + str(item), gained > 0)

start = get_time()
set_world_size(cheat_config.WORLD_SIZE)
set_execution_speed(cheat_config.SPEED)
for name, enabled, run, item in PHASES:
    if enabled:
        play(name, run, item)
quick_print("Done in", get_time() - start, "seconds and", get_tick_count(), "ticks")
