# case: displays
x = 5  # cost: 0
[]  # cost: 1
[1, 2, 3]  # cost: 3
(1, 2, 3)  # cost: 1
{}  # cost: 1
{1: 2, 1: 3}  # cost: 2
{1, 2, 2}  # cost: 2
{"abcdefghijklmnop"}  # cost: 2

# case: operators
l = [1, 2, 3]
d = {"a": 1, (1, 2, 3): 0}
not -1  # cost: 0
1 + 2 * 3  # cost: 2
0 and l  # cost: 1
1 and l  # cost: 1
"a" + "b"  # cost: 2
l + l  # cost: 6
"" + ""  # cost: 1
l[1]  # cost: 1
l[0:2]  # cost: 2
d[1, 2, 3]  # cost: 4
l == l  # cost: 4
1 < 2 < 3  # cost: 2
None <= None  # cost: 0
2 in l  # cost: 2
"b" in "abc"  # cost: 3
3 in range(10)  # cost: 9
l in d  # cost: 3
a = [1, [2, 3]]
b = [1, [2, 4]]
a < b  # cost: 9
l.append  # cost: 0

# case: assignment
n = 1
l = []
s = "ab"
t = (1,)
d = {}
n += 1  # cost: 1
l += l  # cost: 0
l += s  # cost: 2
s += "cd"  # cost: 4
t += t  # cost: 2
d["k"] = 1  # cost: 1
d["k"] += 1  # cost: 2
l[0] = 1  # cost: 1
a, b = 1, 2  # cost: 1
a, b = l  # cost: 0
pass  # cost: 1

# case: branches and loops are charged once
def spent(work):
    start = get_tick_count()
    work()
    return get_tick_count() - start - 1
def count_up():
    x = 0
    while x < 3:
        x += 1
def walk():
    for i in range(50):
        x = i
def choose():
    if 0:
        pass
    elif 0:
        pass
    else:
        return
quick_print(spent(count_up), spent(walk), spent(choose))  # expect: 8 2 2

# case: a call is free when its function is bound unconditionally
def f():
    return f
if True:
    def g():
        return 1
h = f
functions = [f, f]
for round in range(2):
    a = get_tick_count()
    f()
    f()()
    b = get_tick_count()
    g()
    h()
quick_print(b - a, get_tick_count() - b - 1)  # expect: 0 2
functions[0]()  # cost: 2
functions.pop()()  # cost: 1
(0 or f)()  # cost: 1
(1 and h)()  # cost: 2
def outer(parameter):
    def inner():
        return 1
    inner()  # cost: 0
    parameter()  # cost: 1
outer(f)

# case: builtins
l = [1, 2, 3, 4, 5]
s = set()
d = {1: 1, 2: 2}
len(l)  # cost: 1
max(l)  # cost: 5
list(l)  # cost: 6
set("aab")  # cost: 3
dict(d)  # cost: 5
l.append(6)  # cost: 1
l.pop()  # cost: 1
l.pop(0)  # cost: 5
l.insert(1, 0)  # cost: 4
l.remove(3)  # cost: 5
s.add((1, 2))  # cost: 3
s.remove((1, 2))  # cost: 3
d.pop(1)  # cost: 1
get_pos_x()  # cost: 1
move(North)  # cost: 200

# case: a container inside itself weighs nothing
l = [1, 2]
l.append(l)
s = {1}
l in s  # cost: 2

# case: members of modules
import m
alias = m
m.value  # cost: 0
alias.value  # cost: 1
m.f()  # cost: 0
alias.f()  # cost: 2
m.value = 1  # cost: 0
alias.value += 1  # cost: 2
# file: m
value = 0
def f():
    return 0

# case: code that has run before gives and costs the same
def work(x, items, seen, text):
    start = get_tick_count()
    seen.add(x)
    found = [x in seen, True in seen, (x, 1) in seen, text in seen]
    seen.remove(x)
    items.append(x)
    items[-1] += 1
    letters = ""
    for letter in text:
        if letter != "b" and letter != None:
            letters += letter + text[0]
    numbers = (x % 3, x // 3, 7.5 % x, x ** 2, -x, abs(x), min(x, 2), max(x, 2), len(items), items.pop())
    return found, letters, numbers, 0 <= x < 5, x > 0 and x < 2, get_tick_count() - start
for round in range(8):
    negative = work(-7, [], set(), "abé")
    one = work(1, [], {"a"}, "a")
quick_print(negative)  # expect: ([True,False,False,False],'aaéa',(2,-3,-6.5,49,7,7,-7,2,1,-6),False,False,54)
quick_print(one)  # expect: ([True,True,False,True],'aa',(1,0,0.5,1,-1,1,1,2,1,2),True,True,42)

# case: keys worked out in the call of a set's method give and cost the same every time
def mark(row, column, seen, items):
    start = get_tick_count()
    seen.add(row + column)
    seen.add(row - column)
    seen.add(column + 2)
    found = [row + column in seen, row - column in seen, row in seen]
    seen.remove(row - column)
    items.remove(row + column)
    return found, seen, items, get_tick_count() - start
def join(head, tail, seen):
    start = get_tick_count()
    seen.add(head + tail)
    seen.remove(head + tail)
    return seen, get_tick_count() - start
costs = []
for round in range(4):
    costs.append(mark(2, -1, {3}, [1, 2]))
    costs.append(mark(0, 0, {1}, [0]))
    costs.append(join("a", "b", {"a"}))
    costs.append(join((1,), (2,), set()))
quick_print(costs[:4] == costs[-4:])  # expect: True
quick_print(costs[-4:])  # expect: [([True,True,False],{1},[2],19),([True,True,True],{1,2},[],18),({'a'},6),({},8)]

# case: tests joined by and or or under an if give and cost the same every time
def sort_out(cells, taken, rising):
    start = get_tick_count()
    found = []
    for cell in cells:
        if cell not in taken and cell + 1 not in rising and cell - 1 not in taken:
            found.append(cell)
        if cell < 1 and cell in taken and cell:
            found.append(-cell)
        if cell in taken or cell in rising or cell == 5:
            found.append(cell * 10)
        if cell not in taken and [] and cell:
            found.append(0)
    return found, get_tick_count() - start
costs = []
for round in range(4):
    costs.append(sort_out([0, 1, 2, 3, 5, 7], {1, 3}, {3, 4, 8}))
    costs.append(sort_out([-1, 0.5, True], {True, -1}, set()))
quick_print(costs[:2] == costs[-2:])  # expect: True
quick_print(costs[-2:])  # expect: [([0,10,30,5,50],131),([1,-10,0.5,10],65)]

# case: a loop over a range whose body opens with a test of its variable gives and costs the same every time
def walk(start, end, step, seen, blocked):
    begun = get_tick_count()
    found = []
    for x in range(start, end, step):
        if x not in seen and x + 1 not in blocked and x != 9:
            found.append(x)
            seen.add(x + 2)
            if x == 4:
                x = [x]
    return found, len(seen), get_tick_count() - begun
def pick(start, end, marks):
    begun = get_tick_count()
    found = []
    for x in range(start, end):
        if x in marks and marks[x] and x != 2:
            found.append(x)
    return found, get_tick_count() - begun
costs = []
for round in range(4):
    costs.append(walk(0, 12, 1, {0, 3, 5, 6}, {8}))
    costs.append(walk(0, 64, 1, set(range(1, 60)), set()))
    costs.append(walk(58, 70, 1, {60, 61, 66}, {64}))
    costs.append(walk(-70, -60, 1, {-66, -65, -64}, set()))
    costs.append(walk(0, 6, 0.5, {0, 1, 2.5}, set()))
    costs.append(pick(-3, 8, {-2: 1, 0: 0, 2: 5, 3: True, 7: 1}))
quick_print(costs[:6] == costs[-6:])  # expect: True
quick_print(costs[-6:])  # expect: [([1,2,8,11],7,89),([0,60,61],61,284),([58,59,62,65,68,69],7,102),([-70,-69,-63,-62],7,76),([0.5,1.5,2,3,4.5,5.5],8,100),([-2,3,7],59)]

# case: a loop over a range whose body is one if that tests its variable gives and costs the same every time
def alone(start, end, seen):
    begun = get_tick_count()
    found = []
    for x in range(start, end):
        if x not in seen:
            found.append(x)
            seen.add(x + 3)
    for y in range(start, end):
        if y in seen:
            found.append(-y)
        else:
            found.append(0)
    return len(found), found[:6], found[-4:], get_tick_count() - begun
costs = []
for round in range(4):
    costs.append(alone(0, 20, {1, 2, 3, 9}))
    costs.append(alone(-70, -50, set(range(-66, -52))))
    costs.append(alone(0, 64, set(range(60))))
quick_print(costs[:3] == costs[-3:])  # expect: True
quick_print(costs[-3:])  # expect: [(30,[0,4,5,6,10,11],[0,0,0,-19],146),(25,[-70,-69,-68,-52,-51,0],[54,53,0,0],131),(67,[60,61,62,0,-1,-2],[0,0,0,-63],345)]

# case: tuples and words as keys give and cost the same every time
nan = (-1) ** 0.5
def churn(key, seen, cells):
    start = get_tick_count()
    seen.add(key)
    seen.add(key)
    found = [key in seen, (nan, 1) in seen, (-0, 1) in seen, ("a", (3, 4)) in seen]
    seen.remove(key)
    cells[key] = 1
    cells[key] += len(seen)
    return found, key in seen, cells[key], get_tick_count() - start
costs = []
for round in range(4):
    for key in [(0, 1), "a long word of many letters", ("a", (3, 4))]:
        costs.append(churn(key, {(nan, 1), 5}, {}))
quick_print(costs[:3] == costs[-3:])  # expect: True
quick_print(costs[-3:])  # expect: [([True,False,True,False],False,3,33),([True,False,False,False],False,3,41),([True,False,False,True],False,3,41)]

# case: joins of lists, also of empty ones, give and cost the same every time
def join(head, tail, items):
    start = get_tick_count()
    joined = [head + tail, head + items[0:0], tail + items[1:]]
    return joined, get_tick_count() - start
costs = []
for round in range(3):
    costs.append(join([], [], [1]))
    costs.append(join([1], [], [1, 2]))
quick_print(costs[:2] == costs[-2:])  # expect: True
quick_print(costs[-2:])  # expect: [([[],[],[]],8),([[1],[1],[2]],8)]

# case: a calculation of a constant and a variable gives and costs the same every time
def work(x, text):
    start = get_tick_count()
    results = [3 * x, 1 - x, 10 // x, 10 % x, 2.5 / x, "a" + text, 1 + x]
    x = 100 - x
    results.append(x)
    return results, get_tick_count() - start
costs = []
for round in range(3):
    costs.append(work(4, "b"))
    costs.append(work(-3, ""))
quick_print(costs[:2] == costs[-2:])  # expect: True
quick_print(costs[-2:])  # expect: [([12,-3,2,2,0.63,'ab',5,96],17),([-9,4,-4,-2,-0.83,'a',-2,103],16)]

# case: a calculation of a constant and a variable fails at its operator once it has run with numbers
def less(x):
    return 1 - x  # expect error: error_bad_bin_operator at -
for round in range(3):
    less(round)
less("a")

# case: two calculations in a row give and cost the same every time, of any values
def work(x, y, text):
    start = get_tick_count()
    results = [x * y + 1, (x + y) % 7, (x - y) // 2, 3 * x - y, 2 + x * y, x * 2 + y, (x + 1) % 4]
    results.append((x * y) // 3)
    results.append(y - x * 2)
    results.append(text + text + "c")
    results.append(x * y + (x > 0))
    results.append((x > 0) * y + 1)
    total = x
    total += x * y
    results.append(total)
    return results, get_tick_count() - start
costs = []
for round in range(3):
    costs.append(work(4, 3, "ab"))
    costs.append(work(-2.5, 1, ""))
    costs.append(work(10 ** 17, 3, "b"))
quick_print(costs[:3] == costs[-3:])  # expect: True
quick_print(costs[-3:])  # expect: [([13,0,0,9,14,11,1,4,-5,'ababc',13,4,16],48),([-1.5,5.5,-2,-8.5,-0.5,-4,2.5,-1,6,'c',-2.5,1,-5],41),([300000000000000000,5,50000000000000000,300000000000000000,300000000000000000,200000000000000000,0,100000000000000000,-200000000000000000,'bbc',300000000000000000,4,400000000000000000],44)]

# case: two calculations in a row fail at the second's operator once they have run with numbers
def f(x, text):
    return x * 2 + text  # expect error: error_bad_bin_operator at +
for round in range(3):
    f(round, 2)
f(2, "a")

# case: the test of a while loop gives and costs the same every time, of numbers and of other values
def count_down(n, limit):
    start = get_tick_count()
    steps = 0
    while n > limit:
        n = n - 1
        steps += 1
    while n != 0:
        n = 0
    return steps, get_tick_count() - start
def grow(text, limit):
    start = get_tick_count()
    while text != limit:
        text = text + "a"
    return text, get_tick_count() - start
costs = []
for round in range(3):
    costs.append(count_down(5, 2))
    costs.append(count_down(2.5, 0))
    costs.append(grow("", "aaa"))
quick_print(costs[:3] == costs[-3:])  # expect: True
quick_print(costs[-3:])  # expect: [(3,14),(3,14),('aaa',11)]

# case: a step of a variable that ends the round of a while gives and costs the same every time, of any values
def shift(items, value):
    start = get_tick_count()
    j = len(items) - 1
    while j >= 0 and items[j] > value:
        j -= 1
    i = 0
    while True:
        i = i + 2
        if i > 5:
            break
    k = 0.5
    while k < 3 or k == 10.5:
        k += 1
    return j, i, k, get_tick_count() - start
def repeat(step):
    start = get_tick_count()
    total = step
    while len(total) < 4:
        total += step
    return total, get_tick_count() - start
costs = []
for round in range(3):
    costs.append(shift([1, 5, 7, 9], 6))
    costs.append(repeat("ab"))
    costs.append(repeat([1]))
quick_print(costs[:3] == costs[-3:])  # expect: True
quick_print(costs[-3:])  # expect: [(1,6,3.5,40),('abab',9),([1,1,1,1],10)]

# case: a cell of a grid tested as the last part of a condition gives and costs the same every time, of any values
def count_cells(rows, size):
    start = get_tick_count()
    found = 0
    for y in range(size):
        for x in range(size):
            if x < size - 1 and rows[y][x + 1]:
                found += 1
            if y > 0 or rows[y][x]:
                found += 10
    return found, get_tick_count() - start
costs = []
for round in range(3):
    costs.append(count_cells([[True, False], [False, True]], 2))
    costs.append(count_cells([[1, 0], [[], "a"]], 2))
quick_print(costs[:2] == costs[-2:])  # expect: True
quick_print(costs[-2:])  # expect: [(31,48),(31,48)]

# case: a branch of an if that ends in a calculation goes on after the else, and costs the same every time
def step_of(n, text):
    start = get_tick_count()
    if n % 2 == 0:
        n = n // 2
    else:
        n = n + 1
    if n > 2:
        text = text + "a"
    else:
        text = text + "b"
    return n, text, get_tick_count() - start
costs = []
for round in range(3):
    costs.append(step_of(8, ""))
    costs.append(step_of(1.5, "c"))
    costs.append(step_of(3, "d"))
quick_print(costs[:3] == costs[-3:])  # expect: True
quick_print(costs[-3:])  # expect: [(4,'a',7),(2.5,'ca',8),(4,'da',8)]
