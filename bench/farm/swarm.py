# Thirty-two drones, one to a column, each tending bushes northwards for ever.
def tend():
    while True:
        harvest()
        plant(Entities.Bush)
        move(North)

for i in range(max_drones() - 1):
    spawn_drone(tend)
    move(East)
tend()
