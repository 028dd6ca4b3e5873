# How the playthrough earns each item: one round of work at a time, with the solvers of the developers'
# programs.

from cheat_mining_utils import *
import cheat_cactus
import cheat_dino
import cheat_maze
import cheat_multi
import cheat_mushroom
import cheat_pumpkin
import cheat_sunflower
import cheat_sweeper

# The item that the farm is laid out for.
current = None

def has(research):
    return num_unlocked(research) > 0

def on_purchase(research):
    global current
    if research in (Unlocks.Expand, Unlocks.Coal, Unlocks.Iron, Unlocks.Quartz, Unlocks.Ore_Boost):
        current = None

def tile_count():
    return get_world_size() ** 2

def each_row(task):
    if has(Unlocks.Megafarm):
        cheat_multi.in_parallel(task)
    else:
        for y in range(get_world_size()):
            task(y)

def each_tile(action):
    def row(y):
        visit(row_tiles(y), action)

    if num_unlocked(Unlocks.Expand) >= 2:
        each_row(row)
        return
    # The farm is still one tile, or one column.
    action()
    if has(Unlocks.Expand):
        move(North)

def renew(entity):
    if can_harvest():
        harvest()
    if entity != Entities.Grass and get_entity_type() != entity:
        plant_prepared(entity)
        water_if_dry()

def hay_tile():
    renew(Entities.Grass)

def wood_tile():
    if has(Unlocks.Trees) and (get_pos_x() + get_pos_y()) % 2 == 0:
        renew(Entities.Tree)
    else:
        renew(Entities.Bush)

def carrot_tile():
    renew(Entities.Carrot)

def weird_tile():
    wood_tile()
    if enough_for_all_drones(Items.Fertilizer, 1):
        use_item(Items.Fertilizer)

def pumpkin_round():
    each_row(cheat_multi.pumpkin_row)
    harvest()

def cactus_round():
    each_row(cheat_multi.cactus_row)
    each_row(cheat_cactus.sort_column)
    harvest_when_ripe()

def gold_round():
    cheat_maze.solve_maze(get_world_size())

def bone_round():
    clear()
    cheat_dino.grow_dinosaur()

# Takes off one layer of those between two depths, and starts over when they are used up.
def quarry(top, bottom):
    if depth() >= bottom:
        clear()
    target = max(depth() + 1, top)

    def dig_down():
        dig_to(target)

    each_tile(dig_down)

def block_round():
    quarry(1, 16)

def coal_round():
    quarry(3, 16)

def iron_round():
    quarry(24, 64)

def quartz_round():
    quarry(48, 64)

def find_layer(ground):
    clear()
    return dig_until([ground], 200)

def rice_round():
    find_layer(Grounds.Clay)
    limit = depth() + 4

    def plant_rice():
        if dig_until([Grounds.Clay], limit):
            plant(Entities.Rice)

    def harvest_and_replant():
        harvest_when_ripe()
        plant_rice()

    each_tile(plant_rice)
    each_tile(harvest_and_replant)
    each_tile(harvest_when_ripe)

# Flying over the field at the usual height cuts all that has grown since the last time.
def bamboo_tile():
    if get_entity_type() != Entities.Bamboo:
        plant(Entities.Bamboo)

def mushroom_round():
    find_layer(Grounds.Mushroom)
    level_field(depth())
    for _ in range(2):
        cheat_mushroom.dig_holes()
        cheat_mushroom.pop_all()

def dynamite_round():
    find_layer(Grounds.Dynamite)
    level_field(depth())
    cheat_sweeper.solve_minefield()

TILE_WORK = {
    Items.Hay: hay_tile,
    Items.Wood: wood_tile,
    Items.Carrot: carrot_tile,
    Items.Weird_Substance: weird_tile,
    Items.Bamboo: bamboo_tile
}

ROUND_WORK = {
    Items.Pumpkin: pumpkin_round,
    Items.Cactus: cactus_round,
    Items.Power: cheat_sunflower.farm_sunflowers,
    Items.Gold: gold_round,
    Items.Bone: bone_round,
    Items.Block: block_round,
    Items.Coal: coal_round,
    Items.Iron: iron_round,
    Items.Quartz: quartz_round,
    Items.Rice: rice_round,
    Items.Mushroom: mushroom_round,
    Items.Dynamite: dynamite_round
}

SEED_OF = {
    Items.Carrot: Entities.Carrot,
    Items.Pumpkin: Entities.Pumpkin,
    Items.Cactus: Entities.Cactus,
    Items.Power: Entities.Sunflower,
    Items.Bone: Entities.Apple,
    Items.Rice: Entities.Rice,
    Items.Bamboo: Entities.Bamboo
}

# The most that one round uses up.
def supplies_for(item):
    if item == Items.Gold:
        return {Items.Weird_Substance: cheat_maze.substance_for(get_world_size())}
    supplies = {}
    if item in SEED_OF:
        cost = get_cost(SEED_OF[item])
        for seed in cost:
            supplies[seed] = cost[seed] * tile_count() * 2
            if item == Items.Bone:
                supplies[seed] *= 2 ** (num_unlocked(Unlocks.Dinosaurs) - 1)
    return supplies

# Stocks up for a few rounds at once, since every change of crop wastes a field.
def restock(item):
    if has(Unlocks.Sunflowers) and item in ROUND_WORK and item != Items.Power and num_items(Items.Power) < 20:
        earn(Items.Power, 200)
    supplies = supplies_for(item)
    for supply in supplies:
        if num_items(supply) < supplies[supply]:
            earn(supply, supplies[supply] * 2)

def earn(item, amount):
    global current
    while num_items(item) < amount:
        restock(item)
        if current != item:
            clear()
            current = item
        if item in TILE_WORK:
            each_tile(TILE_WORK[item])
        else:
            ROUND_WORK[item]()
