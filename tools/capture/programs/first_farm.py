# The program that the video "first_farm" shows: a drone harvests a small farm and plants it again.

CROPS = [Entities.Carrot, Entities.Sunflower, Entities.Bush]

def visit(task):
	for x in range(3):
		for y in range(3):
			task(CROPS[y])
			move(North)
		move(East)

def sow(crop):
	till()
	plant(crop)
	while not can_harvest():
		use_item(Items.Water)

def reap(crop):
	harvest()
	plant(crop)

set_world_size(3)
visit(sow)
set_execution_speed(2)
do_a_flip()
quick_print("Filming starts here.")
visit(reap)
do_a_flip()
