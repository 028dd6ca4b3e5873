# A field of cacti, sorted so that they grow taller to the north and to the east.

def visit(task):
	for x in range(4):
		for y in range(4):
			task(x, y)
			move(North)
		move(East)

def sow(x, y):
	till()
	plant(Entities.Cactus)

def order(x, y):
	if y < 3 and measure() > measure(North):
		swap(North)
	if x < 3 and measure() > measure(East):
		swap(East)

set_world_size(4)
visit(sow)
for _ in range(12):
	visit(order)
