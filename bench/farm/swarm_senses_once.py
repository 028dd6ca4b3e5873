# The swarm of swarm.py, each drone asking once a cell whether it may harvest.
def tend():
    while True:
        can_harvest()
        harvest()
        plant(Entities.Bush)
        move(North)

for i in range(max_drones() - 1):
    spawn_drone(tend)
    move(East)
tend()
