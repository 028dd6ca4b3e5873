# case: defaults run at every call, and only those that are needed
def noisy(name):
    quick_print(name)
    return name
def f(a, b=noisy("b"), c=noisy("c")):
    return a + b + c
quick_print(f("x", "y", "z"))  # expect: xyz
x = f("x", "y")  # expect: c
y = f("x")  # expect: b
# expect: c
quick_print(x, y)  # expect: xyc xbc

# case: a default may call its own function
def f(a, b=f(1, 2)):
    return a * 10 + b
quick_print(f(5))  # expect: 62

# case: a default cannot see the parameters
def f(a, b=a):  # expect error: error_use_before_assign at a
    pass
f(1)

# case: closures share their scope, and global reaches the nearest one
count = 100
def counter(step=1):
    count = 0
    def advance():
        global count
        count += step
        return count
    return advance
a = counter()
b = counter(5)
quick_print(a(), a(), b(), count)  # expect: 1 2 5 100
def make_global():
    global fresh
    fresh = 1
make_global()
quick_print(fresh)  # expect: 1

# case: closures three deep
def a(x):
    def b(y):
        def c(z):
            return [x, y, z, w]
        return c
    return b
w = 4
quick_print(a(1)(2)(3))  # expect: [1,2,3,4]

# case: a local starts unassigned in every call
x = 1
def f(sets):
    if sets:
        x = 2
    return x  # expect error: error_use_before_assign at x
f(True)
f(True)
f(False)

# case: any function can be a method, and keeps its receiver
def twice(x, y=0):
    return x * 2 + y
l = []
push_to_l = l.append
for i in range(3):
    push_to_l(i.twice(1))
quick_print(l, l.len())  # expect: [1,3,5] 3

# case: annotations are dropped, and of two parameters with one name the last counts
def f[T](a: list[int | None], a: "T" = 1) -> dict[str, tuple[()]]:
    b: int = a
    return b
quick_print(f(0), f(0, 7))  # expect: 1 7

# case: 1100 calls fit
def down(n):
    if n == 1:
        return "bottom"
    return down(n - 1)  # expect error: error_max_stack_size_reached at (
quick_print(down(1100))  # expect: bottom
down(1101)

# case: len, abs and append at their call sites call what their names hold as the calls run
def wrap(x):
    return [x]
def twice(receiver, x):
    return x * 2
def run(items, seen):
    global len
    global abs
    for round in range(4):
        seen.append(len(items))
        seen.append(abs(round - 2.5))
        items.append(round)
        if round == 1:
            len = wrap
            abs = items.append
    return seen
items = [3, 1]
quick_print(run(items, []), items)  # expect: [2,2.5,3,1.5,[[3,1,0,1,-0.5,2,0.5,3]],None,[...],None] [3,1,0,1,-0.5,2,0.5,3]
grown = []
for i in range(20):
    grown.append(i * i)
append = twice
doubled = []
for i in range(3):
    doubled += [grown.append(grown[i] + 3)]
quick_print(len(grown), doubled, grown[-1])  # expect: [[0,1,4,9,16,25,36,49,64,81,100,121,144,169,196,225,256,289,324,361]] [6,8,14] 361

# case: add and remove at their call sites call what their names hold as the calls run
def grow(count):
    grown = set()
    for i in range(count):
        grown.add(i)
        grown.add(i + 0.5)
    for i in range(count):
        grown.remove(i)
        grown.remove(i * 1 + 0.5)
        grown.add(i)
    return grown
def keep(receiver, x):
    return [x]
def run(seen, items):
    global add
    global remove
    out = []
    for key in range(5):
        out.append(seen.add(key))
        seen.add(key)
        seen.add(key * 10 + 1)
        seen.add("k")
        items.remove(key)
        out.append(seen.remove(key))
        out.append(seen.remove(key * 10 + 1))
        if key == 2:
            add = keep
            remove = keep
    return out
grown = grow(40)
quick_print(len(grown), 3.5 in grown, 3 in grown)  # expect: 40 False True
quick_print(run({7}, [0, 1, 2, 3, 4, 5]))  # expect: [None,None,None,None,None,None,None,None,None,[3],[3],[31],[4],[4],[41]]

# case: a set's remove at its call site of a key that the set lacks
def remove_twice(seen, key):
    seen.remove(key)
    seen.remove(key + 0)  # expect error: error_set_element_not_found at (
remove_twice({1, 2}, 2)

# case: a call without arguments calls what its name holds as the calls run, a read or anything else
def seven():
    return 7
world_size = get_world_size
def sense():
    global get_world_size
    get_world_size = world_size
    found = []
    for round in range(6):
        start = get_tick_count()
        found.append((get_world_size(), get_tick_count() - start))
        if round == 1:
            get_world_size = get_pos_y
        if round == 2:
            get_world_size = seven
        if round == 3:
            get_world_size = max_drones
    return found
quick_print(sense())  # expect: [(3,1),(3,1),(0,1),(7,1),(32,1),(32,1)]
quick_print(wait_for(spawn_drone(sense)))  # expect: [(3,1),(3,1),(0,1),(7,1),(32,1),(32,1)]
get_world_size = can_move
get_world_size()  # expect error: error_wrong_number_args at (

# case: a list that a call returns joins onto others, and whatever else holds it stays as it was
kept = []
def keep(items):
    kept.append(items)
    return items
def alias(items):
    same = items
    return same
def fresh(n):
    return [n] + [n + 1]
numbers = [1]
quick_print(keep(numbers) + [2], alias(numbers) + alias(numbers), fresh(3) + fresh(5), numbers, kept)  # expect: [1,2] [1,1] [3,4,5,6] [1] [[1]]

# case: a call that computes its own arguments calls what its name holds, with what they turn out to be
def paired(x, n):
    return [x, n]
def with_default(x, more=10):
    return x + more
def sum_to(n, total):
    if n == 0:
        return total
    return sum_to(n - 1, total + n)
def run(a, b, times):
    global paired
    items = []
    for i in range(times):
        items.append(paired(a + b, i + 1))
        items.append(with_default(i * 2))
        if i == 1:
            paired = max
    return items
quick_print(sum_to(100, 0), sum_to(2, 0.5))  # expect: 5050 3.5
quick_print(run("x", "y", 2), run(1, 2, 3))  # expect: [['xy',1],10,['xy',2],12] [3,10,3,12,3,14]

# case: a call of what a local holds calls a function of the program, a builtin or a bound method alike
def first(text):
    return text[0]
def apply(f, items):
    return f(items[-1])
items = []
quick_print(apply(first, ["ab"]), apply(len, ["abc"]), apply(abs, [-2]), apply(items.append, [5]), items)  # expect: a 3 2 None [5]

# case: a recursive function that binds its name anew while it runs goes on to the end, also when the values it leaves are collected
def run(garbage):
    return countdown(3, garbage)
results = []
for garbage in [0, 0, 250000]:
    def countdown(n, garbage):
        global countdown
        if n == 0:
            countdown = len
            for i in range(garbage):
                cycle = [i]
                cycle.append(cycle)
            return [n]
        return countdown(n - 1, garbage) + [n]
    results.append([run(garbage), countdown("four")])
quick_print(results)  # expect: [[[0,1,2,3],4],[[0,1,2,3],4],[[0,1,2,3],4]]

# case: a call of up to six arguments that works one of them out calls what its name holds, with what they turn out to be
def six(a, b, c, d, e, f):
    return [a, b, c, d, e, f]
def four(a, b, c, d):
    return a * 1000 + b * 100 + c * 10 + d
def run(x, y, times):
    global four
    items = []
    for i in range(times):
        items.append(six(x + 1, y, x, y, x, y))  # expect error: error_bad_bin_operator at +
        items.append(six(x, y, x, y, x, y - 1))
        items.append(six(x, y, x, y, x, y))
        items.append(six(x * 2, y, x, y * 2, x, y))
        items.append(four(i, x, y, x + y))
        if i == 1:
            four = max
    return items
quick_print(run(1, 2, 3))  # expect: [[2,2,1,2,1,2],[1,2,1,2,1,1],[1,2,1,2,1,2],[2,2,1,4,1,2],123,[2,2,1,2,1,2],[1,2,1,2,1,1],[1,2,1,2,1,2],[2,2,1,4,1,2],1123,[2,2,1,2,1,2],[1,2,1,2,1,1],[1,2,1,2,1,2],[2,2,1,4,1,2],3]
quick_print(run("a", "b", 1))

# case: a call of many arguments, some of them constants, passes each as it stands
def six(a, b, c, d, e, f):
    return [a, b, c, d, e, f]
def run(x, times):
    items = []
    for i in range(times):
        items.append(six(x + 1, 7, "c", x, None, i))
        items.append(six(x, x, x, x, x, i - 1))
    return items
quick_print(run(1, 3))  # expect: [[2,7,'c',1,None,0],[1,1,1,1,1,-1],[2,7,'c',1,None,1],[1,1,1,1,1,0],[2,7,'c',1,None,2],[1,1,1,1,1,1]]

# case: pop at its call site calls what its name holds as the calls run
def last(receiver):
    return "last"
def run(stacks):
    global pop
    out = []
    for round in range(4):
        out.append(stacks[round % 2].pop())
        held = [[round]]
        out.append(held.pop())
        if round == 2:
            pop = last
    return out
stacks = [[1, 2, 3], [4, 5, 6]]
quick_print(run(stacks), stacks)  # expect: [3,[0],6,[1],2,[2],'last','last'] [[1],[4,5]]

# case: pop at its call site fails on a list that it has emptied
def drain(items):
    for i in range(3):
        items.pop()  # expect error: error_index_out_of_bounds at (
drain([1, 2])

# case: a loop over range at its call site walks what the name holds as the loop begins
def reversed_pair(n):
    return [n, n - 1]
def walk(n, times):
    global range
    out = []
    for t in range(times):
        for x in range(n):
            out.append(x)
        for x in range(3):
            out.append(x * 10)
        if t == 1:
            range = reversed_pair
    return out
quick_print(walk(2.5, 2), walk(0, 1), walk(2, 3))  # expect: [0,1,2,0,10,20,0,1,2,0,10,20] [0,-1,30,20,0,-1,30,20] [2,1,30,20,2,1,30,20]

# case: a return of a sum, difference or product gives and costs the same every time, of any values
def total(a, b):
    return a + b
def less(a, b):
    return a - b
def scaled(a):
    return a * 3
def all_of(x, text, items):
    start = get_tick_count()
    results = [total(x, 2), total(text, text), total(items, items), less(x, 0.5), scaled(x), less(x, x)]
    results.append(total(x, x > 0))
    return results, get_tick_count() - start
costs = []
for round in range(3):
    costs.append(all_of(4, "ab", [1]))
    costs.append(all_of(-1.5, "", []))
quick_print(costs[:2] == costs[-2:])  # expect: True
quick_print(costs[-2:])  # expect: [([6,'abab',[1,1],3.5,12,0,5],19),([0.5,'',[],-2,-4.5,0,-1.5],15)]

# case: a return of a sum fails at its operator once it has run with numbers
def total(a, b):
    return a + b  # expect error: error_bad_bin_operator at +
for round in range(3):
    total(round, 1)
total(1, "a")

# case: a return under an if that compares gives and costs the same every time, of any values
def smaller(a, b):
    if a < b:
        return a
    return b
def first(text):
    if text == "":
        return None
    return text[0]
def tested(a, b, text):
    start = get_tick_count()
    results = [smaller(a, b), smaller(b, a), smaller(text, "b"), first(text), first("")]
    return results, get_tick_count() - start
costs = []
for round in range(3):
    costs.append(tested(1, 2, "ab"))
    costs.append(tested(2.5, -1, "c"))
quick_print(costs[:2] == costs[-2:])  # expect: True
quick_print(costs[-2:])  # expect: [([1,1,'ab','a',None],16),([-1,-1,'b','c',None],16)]
quick_print(wait_for(spawn_drone(smaller, 3, 4)), wait_for(spawn_drone(smaller, 4, 3)))  # expect: 3 3
