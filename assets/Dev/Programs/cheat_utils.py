# Getting around the farm and looking after plants.

NEEDS_SOIL = {Entities.Carrot, Entities.Pumpkin, Entities.Sunflower, Entities.Cactus}

# Covers a distance along one axis, over the edge of the farm if that is shorter.
def travel(distance, forward, backward):
    size = get_world_size()
    steps = distance % size
    if steps <= size / 2:
        for _ in range(steps):
            move(forward)
    else:
        for _ in range(size - steps):
            move(backward)

def move_to(x, y):
    travel(x - get_pos_x(), East, West)
    travel(y - get_pos_y(), North, South)

# Every position, in an order that snakes up and down the columns.
def all_tiles():
    size = get_world_size()
    tiles = []
    for x in range(size):
        for step in range(size):
            if x % 2 == 0:
                tiles.append((x, step))
            else:
                tiles.append((x, size - 1 - step))
    return tiles

def row_tiles(y):
    tiles = []
    for x in range(get_world_size()):
        tiles.append((x, y))
    return tiles

def visit(tiles, action):
    for x, y in tiles:
        move_to(x, y)
        action()

def till_if_needed():
    if get_ground_type() == Grounds.Grassland or get_ground_type() == Grounds.Dirt:
        till()

# Other drones may reach for the same stock at the same moment.
def enough_for_all_drones(item, amount):
    return num_items(item) >= amount * num_drones()

def water_if_dry():
    if enough_for_all_drones(Items.Water, 2) and get_water() < 0.5:
        use_item(Items.Water, 2)

# Plants in place of whatever stands here. False when the seed cannot be paid for.
def plant_prepared(entity):
    if entity in NEEDS_SOIL:
        till_if_needed()
    if plant(entity):
        return True
    harvest()
    return plant(entity)

def wait_until_ripe():
    while get_entity_type() != None and not can_harvest():
        do_a_flip()

def harvest_when_ripe():
    wait_until_ripe()
    harvest()

def fertilize_until_ripe():
    while not can_harvest() and num_items(Items.Fertilizer) >= 1:
        if not use_item(Items.Fertilizer):
            break
    wait_until_ripe()

# Runs an action and returns how much of an item it brought in.
def gain_of(item, action):
    before = num_items(item)
    action()
    return num_items(item) - before
