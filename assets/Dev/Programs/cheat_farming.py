# The four plain crops.

from cheat_utils import *

def farm_grass():
    visit(all_tiles(), harvest_when_ripe)

def grow_bush_with_companion():
    home_x = get_pos_x()
    home_y = get_pos_y()
    plant_prepared(Entities.Bush)
    water_if_dry()
    companion, (x, y) = get_companion()
    move_to(x, y)
    if get_entity_type() != companion:
        plant_prepared(companion)
    move_to(home_x, home_y)
    harvest_when_ripe()

def farm_bushes():
    visit(row_tiles(0), grow_bush_with_companion)

# Trees side by side slow each other down, so they get every other tile.
def plant_tree_on_checkerboard():
    if (get_pos_x() + get_pos_y()) % 2 == 0:
        plant_prepared(Entities.Tree)
        water_if_dry()

def farm_trees():
    visit(all_tiles(), plant_tree_on_checkerboard)
    visit(all_tiles(), harvest_when_ripe)

def plant_carrot():
    plant_prepared(Entities.Carrot)
    water_if_dry()

def farm_carrots():
    visit(all_tiles(), plant_carrot)
    fertilize_until_ripe()
    visit(all_tiles(), harvest_when_ripe)

def run():
    quick_print("hay from grass:", gain_of(Items.Hay, farm_grass))
    quick_print("wood from bushes:", gain_of(Items.Wood, farm_bushes))
    quick_print("wood from trees:", gain_of(Items.Wood, farm_trees))
    quick_print("carrots:", gain_of(Items.Carrot, farm_carrots))
