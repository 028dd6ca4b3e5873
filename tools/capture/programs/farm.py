# A ripe farm with a row of each crop, and the drone in its south-west corner.

CROPS = [Entities.Carrot, Entities.Grass, Entities.Bush, Entities.Sunflower]

set_world_size(4)
for x in range(4):
	for crop in CROPS:
		if crop != Entities.Grass:
			till()
			plant(crop)
		move(North)
	move(East)
