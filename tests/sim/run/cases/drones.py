# case: a drone works on a copy that keeps shared and cyclic parts
shared = [0]
shared.append(shared)
def work(same, table):
    same[0] = 1
    return shared[1][1][0], table[work, 1], same
result = wait_for(spawn_drone(work, shared, {(work, 1): "found"}))
quick_print(result, shared)  # expect: (1,'found',[1,...]) [0,...]

# case: a copied module still shares its globals with its functions
import m
def work():
    m.x = 1
    m.bump()
    return m.x
quick_print(wait_for(spawn_drone(work)), m.x)  # expect: 2 0
# file: m
x = 0
def bump():
    global x
    x += 1

# case: requests are applied by operation count, then by drone
def report(name, delay):
    for i in range(delay):
        pass
    print(name)
first = spawn_drone(report, "slow", 300)
second = spawn_drone(report, "quick", 0)  # expect: quick
quick_print(wait_for(first), has_finished(second))  # expect: slow
# expect: None True

# case: a wrong argument count is shown at the spawn
def work():
    pass
wait_for(spawn_drone(work, 1))  # expect error: error_wrong_number_args at (

# case: clear lets a spawned drone go on alone
def work():
    clear()  # cost: 200
    quick_print(num_drones())  # expect: 1
spawn_drone(work)
while True:
    pass

# case: drones that sense one after another see the farm as the ones before them left it
clear()  # The cases share a farm.
def tend(name):
    for i in range(3):
        print(name, get_entity_type(), can_harvest())
        if get_entity_type() != Entities.Bush:
            plant(Entities.Bush)
for name in ["a", "b", "c"]:
    spawn_drone(tend, name)
tend("main")
# expect: a Entities.Grass False
# expect: b Entities.Grass False
# expect: main Entities.Grass False
# expect: c Entities.Grass False
# expect: a Entities.Bush False
# expect: b Entities.Bush False
# expect: main Entities.Bush False
# expect: c Entities.Bush False
# expect: a Entities.Bush False
# expect: b Entities.Bush False
# expect: main Entities.Bush False
# expect: c Entities.Bush False

# case: drones that a wait lets go together ask in drone order, also beside a drone in a freed slot
clear()
def sleeper():
    for i in range(3000):
        pass
def late(name):
    print(name, can_harvest(), num_drones())
def worker(name, gate):
    wait_for(gate)
    print(name, get_entity_type(), num_drones())
    if name == "a":
        spawn_drone(late, "late")
    harvest()
    print(name, get_entity_type(), can_harvest())
    plant(Entities.Bush)
    print(name, get_entity_type(), measure())
gate = spawn_drone(sleeper)
workers = []
for name in ["a", "b", "c"]:
    workers.append(spawn_drone(worker, name, gate))
set_execution_speed(2)
for drone in workers:
    print(wait_for(drone))
print(get_entity_type(), num_drones())
# expect: a Entities.Grass 4
# expect: b Entities.Grass 4
# expect: c Entities.Grass 4
# expect: late False 5
# expect: b Entities.Grass False
# expect: c Entities.Grass False
# expect: a Entities.Grass False
# expect: c Entities.Bush None
# expect: b Entities.Bush None
# expect: a Entities.Bush None
# expect: None
# expect: None
# expect: None
# expect: Entities.Bush 1
