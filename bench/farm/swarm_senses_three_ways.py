# The swarm of swarm.py, each drone looking at its cell three ways before it tends it.
def tend():
    while True:
        get_entity_type()
        measure()
        can_harvest()
        harvest()
        plant(Entities.Bush)
        move(North)

for i in range(max_drones() - 1):
    spawn_drone(tend)
    move(East)
tend()
