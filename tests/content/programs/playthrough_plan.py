# The order of the purchases. A research comes once for each of its levels, and never before its parent.

U = Unlocks

PLAN = [
    # The first harvests.
    U.Expand, U.Speed, U.Plant, U.Hats, U.Expand, U.Grass, U.Speed, U.Carrots, U.Expand, U.Watering, U.Trees,
    U.Grass, U.Speed, U.Expand, U.Carrots, U.Watering, U.Trees,
    # Pumpkins and the first holes.
    U.Pumpkins, U.Mining, U.Grass, U.Expand, U.Coal, U.Carrots, U.Watering, U.Fertilizer, U.Sunflowers,
    U.Pumpkins, U.Mining, U.Speed, U.Trees, U.Blocks, U.Rice, U.Iron, U.Grass, U.Carrots, U.Expand,
    # Sorting, searching and a second drone.
    U.Cactus, U.Fertilizer, U.Pumpkins, U.Coal, U.Mining, U.Mazes, U.Watering, U.Polyculture, U.Megafarm,
    U.Prospecting, U.Bamboo, U.Trees, U.Cactus, U.Ore_Boost, U.Soils, U.Jump, U.Carrots, U.Pumpkins, U.Grass,
    U.Mazes, U.Rice, U.Mining, U.Quartz, U.Dinosaurs, U.Speed,
    # The deep puzzles and the end.
    U.Bamboo, U.Petrified_Pumpkins, U.Megafarm, U.Mushrooms, U.Expand, U.Dynamite, U.Cactus, U.Ore_Boost,
    U.Pyramid, U.Dinosaurs, U.Mushrooms, U.Explosive_Drill, U.Mazes, U.Treasure_Map, U.Leaderboard,
    U.Underground_Leaderboard
]
