# Plays from a single tile to the end of the research tree, the way a careful but not brilliant player
# would. It prints a line for each purchase: the time, the wait, the research, its level and its price.

from cheat_mining_utils import *
from playthrough_plan import PLAN
import playthrough_work

ROUNDS_BEFORE_GIVING_UP = 5000

def buy(research):
    cost = get_cost(research)
    for _ in range(ROUNDS_BEFORE_GIVING_UP):
        if unlock(research):
            playthrough_work.on_purchase(research)
            return cost
        for item in cost:
            playthrough_work.earn(item, cost[item])
    return None

last_purchase = 0
for research in PLAN:
    paid = buy(research)
    if paid == None:
        check("bought " + str(research), False)
        break
    quick_print("BOUGHT", get_time() // 1, (get_time() - last_purchase) // 1, research, num_unlocked(research), paid)
    last_purchase = get_time()
