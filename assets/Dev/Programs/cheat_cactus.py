# A whole field of cacti in one harvest. Sorting the columns leaves the sorted rows sorted.

from cheat_utils import *

def plant_cactus():
    plant_prepared(Entities.Cactus)

# Bubble sort of the line that starts at (x, y). All beyond a pass's last swap is in place.
def sort_line(x, y, direction):
    unsorted = get_world_size() - 1
    while unsorted > 0:
        move_to(x, y)
        last_swap = 0
        for i in range(unsorted):
            if measure() > measure(direction):
                swap(direction)
                last_swap = i
            move(direction)
        unsorted = last_swap

def sort_row(y):
    sort_line(0, y, East)

def sort_column(x):
    sort_line(x, 0, North)

def run():
    visit(all_tiles(), plant_cactus)
    for y in range(get_world_size()):
        sort_row(y)
    for x in range(get_world_size()):
        sort_column(x)
    quick_print("sorted cacti:", gain_of(Items.Cactus, harvest_when_ripe))
