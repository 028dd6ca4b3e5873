# Restoring a buried pyramid: dig down to its foundation, then build it up tier by tier.

from cheat_mining_utils import *

SMALLEST_PYRAMID = 5
TALLEST_PYRAMID = 16

# Flies to the foundation's last tile in one direction.
def go_to_rim(direction, floor):
    x = get_pos_x()
    y = get_pos_y()
    dx, dy = STEP[direction]
    while on_farm(x + dx, y + dy):
        move(direction)
        if not dig_until([Grounds.Limestone], floor):
            break
        x += dx
        y += dy
    move_to(x, y)

def square(left, bottom, side):
    tiles = []
    for x in range(left, left + side):
        for y in range(bottom, bottom + side):
            tiles.append((x, y))
    return tiles

def place_sand():
    place(Grounds.Sand)

# Starts above the foundation and ends above the middle.
def rebuild():
    floor = depth()
    go_to_rim(East, floor)
    right = get_pos_x()
    go_to_rim(West, floor)
    go_to_rim(South, floor)
    left = get_pos_x()
    bottom = get_pos_y()
    side = right - left + 1

    for x, y in square(left, bottom, side):
        move_to(x, y)
        dig_to(floor)
    for tier in range(side // 2 + 1):
        visit(square(left + tier, bottom + tier, side - 2 * tier), place_sand)

def run():
    found = scout([Grounds.Sand, Grounds.Limestone], columns_every(SMALLEST_PYRAMID))
    if check("found a pyramid", found and dig_until([Grounds.Limestone], depth() + TALLEST_PYRAMID)):
        rebuild()
        check("the pyramid became a sunflower", get_entity_type() == Entities.Sunflower)
        quick_print("power:", gain_of(Items.Power, harvest))
