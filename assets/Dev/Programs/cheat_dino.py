# The dinosaur on a round trip over every tile, on which it can never bump into its tail.

LARGEST_FIELD = 8

# Up and down the columns, and home along the bottom row. The field's side has to be even.
def next_direction(size):
    x = get_pos_x()
    y = get_pos_y()
    if y == 0 and x > 0:
        return West
    if x % 2 == 0 and y < size - 1:
        return North
    if x % 2 == 1 and (y > 1 or x == size - 1):
        return South
    return East

# Stops when the tail fills the field, or when a whole round has brought no apple.
def grow_dinosaur():
    size = get_world_size()
    change_hat(Hats.Dinosaur_Hat)
    hungry_steps = 0
    while hungry_steps <= size * size and move(next_direction(size)):
        hungry_steps += 1
        if get_entity_type() == Entities.Apple:
            hungry_steps = 0
    change_hat(Hats.Straw_Hat)

def run():
    size = get_world_size()
    set_world_size(min(size - size % 2, LARGEST_FIELD))
    clear()
    grow_dinosaur()
    set_world_size(size)
