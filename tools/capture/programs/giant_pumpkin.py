# Nine pumpkins that have grown into one, and two on their own.

def grow_pumpkin():
	till()
	while get_entity_type() != Entities.Pumpkin or not can_harvest():
		plant(Entities.Pumpkin)
		use_item(Items.Water)

set_world_size(5)
for x in range(5):
	for y in range(5):
		if (x >= 2 and y >= 2) or (x, y) in [(0, 3), (3, 0)]:
			grow_pumpkin()
		move(North)
	move(East)
