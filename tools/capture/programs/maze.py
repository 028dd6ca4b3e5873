# A maze over the whole farm, with its treasure well away from the drone.

def grow_maze():
	clear()
	plant(Entities.Bush)
	use_item(Items.Weird_Substance, 6 * 2 ** (num_unlocked(Unlocks.Mazes) - 1))

set_world_size(6)
grow_maze()
while measure()[0] < 4 or measure()[1] < 3:
	grow_maze()
