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
