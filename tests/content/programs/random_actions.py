# Four drones that do anything at all, for ever.

from cheat_stress_farming import pick

DIRECTIONS = [North, East, South, West]
FAVOURITES = [Entities.Pumpkin, Entities.Bush, Entities.Bamboo, Entities.Cactus]
ENTITIES = list(Entities) + FAVOURITES + FAVOURITES + FAVOURITES
BLOCKS = [Grounds.Sand, Grounds.Block_Red]
ITEMS = [Items.Water, Items.Fertilizer, Items.Weird_Substance, Items.Weird_Substance, Items.Dynamite]
HATS = [Hats.Straw_Hat, Hats.Cap, Hats.Dinosaur_Hat, Hats.Explosive_Drill_Hat]
STRATA = [Unlocks.Dynamite, Unlocks.Treasure_Map, Unlocks.Mushrooms, Unlocks.Pyramid, Unlocks.Rice, Unlocks.Quartz]

# Each with a list of its possible arguments, or None.
COMMON = [
    (move, DIRECTIONS), (move, DIRECTIONS), (move, DIRECTIONS), (plant, ENTITIES), (plant, ENTITIES),
    (harvest, None), (till, None), (dig, None), (measure, None), (measure, DIRECTIONS), (swap, DIRECTIONS),
    (push, DIRECTIONS), (hover, range(4)), (prospect_iron, None), (get_companion, None)
]
RARE = [(place, BLOCKS), (change_hat, HATS[:2])]
SWEEPING = [(clear, None), (set_world_size, [0, 3, 4, 6])]

def perform(actions):
    action, arguments = pick(actions)
    if arguments == None:
        action()
    else:
        action(pick(arguments))

def act(hats):
    chance = random()
    if chance < 0.9:
        perform(COMMON)
    elif chance < 0.95:
        use_item(pick(ITEMS), pick(range(1, 6)))
    elif chance < 0.98:
        perform(RARE)
    else:
        change_hat(pick(hats))

def helper():
    for _ in range(100):
        act(HATS[:2])

jumped = False
while True:
    spawn_drone(helper)
    act(HATS)
    if random() < 0.005:
        perform(SWEEPING)
    if not jumped and random() < 0.005:
        jump(pick(STRATA))
        jumped = True
