# Growing bamboo and flying through it.

from cheat_mining_utils import *

HIGHEST_FLIGHT = 18
SECONDS_PER_PIECE = 2

def wait_for_flower():
    wait((measure(West) + 1) * SECONDS_PER_PIECE)

# Flies into the bamboo to the west and out again, and returns what that cut off.
def cut_at(height):
    before = num_items(Items.Bamboo)
    hover(height)
    move(West)
    move(East)
    return num_items(Items.Bamboo) - before

def run():
    check("the highest flight is allowed", hover(HIGHEST_FLIGHT) and get_hover() == HIGHEST_FLIGHT)
    check("one higher is refused", not hover(HIGHEST_FLIGHT + 1))

    plant_prepared(Entities.Bamboo)
    move(East)
    first = measure(West)
    wait_for_flower()
    check("flying over the flower cuts nothing", cut_at(first + 1) == 0)
    one_piece = cut_at(first)
    check("flying at the flower cuts it", one_piece > 0)

    second = measure(West)
    check("the next flower is higher", second > first)
    wait_for_flower()
    check("flying in low pays the square", cut_at(1) == one_piece * second * second)
