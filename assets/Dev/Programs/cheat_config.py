# The settings of the test run. It needs all research and a stock of items. Start it from cheat_main.

# The side of the test farm. The underground phases need at least 6.
WORLD_SIZE = 8

# The speed to watch at. 0 is as fast as the farm can go.
SPEED = 0

CLEAR_BETWEEN_PHASES = True

FARMING = True
PUMPKIN = True
CACTUS = True
SUNFLOWER = True
MAZE = True
DINO = True
MULTI = True

MINING = True
DYNAMITE = True
BAMBOO = True
RICE = True
SOILS = True
ORES = True
MUSHROOM = True
SWEEPER = True
TREASURE = True
PYRAMID = True

# How many blocks to dig down before giving up on a stratum.
SCOUT_DEPTH = 400

STRESS_FARMING = False
STRESS_MINING = False
STRESS_SECONDS = 30
