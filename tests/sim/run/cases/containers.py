# case: indexing and slices
l = [10, 20, 30]
quick_print(l[-1], l[1.7], l[-0.5], l[True])  # expect: 30 20 30 20
quick_print(l[1:], l[:1], l[-2:], l[::-1], l[5:10], l[::-0.5], l[::0.5])  # expect: [20,30] [10] [20,30] [30,20,10] [] [] [10,10,20,20,30,30]
quick_print("hello"[1:3], (1, 2, 3)[1:], range(10)[2:5], l[1::])  # expect: el (2,3) [2,3,4] [20,30]

# case: slices and joins again and again
items = [1, 2, 3, 4, 5]
for round in range(3):
    parts = [items[1:3], items[:2], items[3:], items[-2:], items[:-4], items[4:2], items[9:], items[-9:1], items[:]]
    joined = items[:1] + items[3:] + [] + parts[0]
    other = [0]
    other += parts[6]
    letters = []
    for letter in "ab" + "c":
        letters.append(letter)
    for letter in "":
        letters.append(letter)
quick_print(parts)  # expect: [[2,3],[1,2],[4,5],[4,5],[1],[],[],[1],[1,2,3,4,5]]
quick_print(joined, other, items[1.0:2], items[None:1], [[0]] + [(1, 2)])  # expect: [1,4,5,2,3] [0] [2] [1] [[0],(1,2)]
quick_print(letters)  # expect: ['a','b','c']

# case: appending what an indexing finds
def gather(rows, n):
    out = []
    for row in rows:
        for i in range(n):
            out.append(row[i])
            out.append(row[-1 - i])
    return out
for round in range(20):
    gathered = gather([[[2], 1, 3, 4], (3, "four", 5), "abc", {0: 5, 1: 6, 2: 7, -1: 8, -2: 9, -3: 10}], 3)
quick_print(gathered)  # expect: [[2],4,1,3,3,1,3,5,'four','four',5,3,'a','c','b','b','c','a',5,8,6,9,7,10]
def first_five(row):
    out = []
    for i in range(5):
        out.append(row[i])  # expect error: error_index_out_of_bounds
first_five([1, 2, 3])

# case: swapping two elements of a list
def reverse(items):
    i, j = 0, len(items) - 1
    while i <= j:
        items[i], items[j] = items[j], items[i]
        i += 1
        j -= 1
    return items
def swap_ends(items, times):
    for t in range(times):
        items[0], items[-1] = items[-1], items[0]
    return items
numbers = list(range(7))
pairs = []
for i in range(4):
    pairs.append((i, str(i)))
for round in range(15):
    reverse(numbers)
    reverse(pairs)
    letters = reverse({0: "a", 1: "b", 2: "c"})
quick_print(numbers, pairs, letters, swap_ends([1, [2], 3], 3), swap_ends([[4], 5], 2))  # expect: [6,5,4,3,2,1,0] [(3,'3'),(2,'2'),(1,'1'),(0,'0')] {0:'c',1:'b',2:'a'} [3,[2],1] [[4],5]
def swap_past_end(items):
    for i in range(5):
        items[0], items[i] = items[i], items[0]  # expect error: error_index_out_of_bounds
swap_past_end([1, 2, 3])

# case: joining slices onto lists
def merge(left, right):
    merged = []
    i = 0
    for x in right:
        while i < len(left) and left[i] < x:
            merged.append(left[i])
            i += 1
        merged.append(x)
    return merged + left[i:] + right[len(right):]
def ends(items, n):
    out = []
    for k in range(n):
        out = out + items[-k:]
        out = [k] + items[k:None] + items[:k - 2]
    return out
long = list(range(5000))
for round in range(10):
    merged = merge([1, 4, 6, 9], [2, 3, 10, 11, 12])
    ended = ends([(1, 2), [3], "x", 4.5], 4)
    tails = [(7,) + (1, 2)[1:], "ab" + "abc"[1:]]
tails = [len([0] + long[1:]), len(long[:4000] + long[4000:])] + tails
quick_print(merged, ended, tails)  # expect: [1,2,3,4,6,9,10,11,12] [3,4.5,(1,2)] [5000,5000,(7,2),'abbc']
quick_print([1] + "abc"[1:])  # expect: [1,'b','c']

# case: copying elements of lists
def insert_at(items, k, value):
    items.append(value)
    j = len(items) - 2
    while j >= k:
        items[j + 1] = items[j]
        j -= 1
    items[k] = value
    return items
def copies(source, n):
    numbers = [0, 0, 0, 0]
    table = {}
    for i in range(n):
        numbers[i] = source[i]
        numbers[-1 - i] = source[-1 - i]
        table[i + 1] = source[i]
    return numbers, table
for round in range(5):
    numbers = insert_at([1, 2, 4, 5, 6, 7], 2, 3)
    pairs = insert_at([(0, "z"), (2, "b"), (3, "c")], 1, (1, "a"))
    copied = copies([(1,), 2, [3], 4], 4)
quick_print(numbers, pairs, copied)  # expect: [1,2,3,4,5,6,7] [(0,'z'),(1,'a'),(2,'b'),(3,'c')] ([(1),2,[3],4],{1:(1),2:2,3:[3],4:4})
def shift_past_end(items):
    for j in range(5):
        items[j + 1] = items[j]  # expect error: error_index_out_of_bounds
shift_past_end([1, 2, 3])

# case: calculating with what an indexing finds
def calculated(items, other):
    found = []
    for i in range(len(items)):
        j = i - len(items)
        found.append(items[i] + 1)
        found.append(2 * items[j])
        found.append(items[i] - other[i])
        found.append(other[i] * items[i])
    return found
def joined(items, other):
    found = []
    for i in range(len(items)):
        found.append(items[i] + other[i])
        found.append(other[i] + items[i])
    return found
for round in range(10):
    numbers = calculated([1, 2.5, -3, True], [10, 20, 30, 40])
    joins = joined(["a", [1], (2,), False], ["b", [2], (3,), 5])
quick_print(numbers)  # expect: [2,2,-9,10,3.5,5,-17.5,50,-2,-6,-33,-90,2,2,-39,40]
quick_print(joins)  # expect: ['ab','ba',[1,2],[2,1],(2,3),(3,2),5,5]
def past_end(items):
    for i in range(40):
        total = items[i] - 1  # expect error: error_index_out_of_bounds
past_end(list(range(30)))

# case: joining
a = [1]
b = a
b += "xy"
b = b + (3,)
quick_print(a, b, (1,) + (2,))  # expect: [1,'x','y'] [1,'x','y',3] (1,2)
a += a
a += {"k": 1}
quick_print(a)  # expect: [1,'x','y',1,'x','y','k']

# case: unpacking
a, b = 1, 2
a, b = b, a
(c, d), [e] = "xy", range(5, 6)
a, b += 10, 20
quick_print(a, b, c, d, e)  # expect: 12 21 x y 5
def swap_ends(items):
    i = 0
    items[i], items[-1] = items[-1], items[i]
    i, items[i] = 1, 9
    return items
quick_print(swap_ends([1, 2, 3]))  # expect: [3,9,1]

# case: a new entry takes the place freed last
d = {"a": 1, "b": 2, "c": 3}
d.pop("b")
d["d"] = 4
quick_print(d)  # expect: {'a':1,'d':4,'c':3}
s = {"a", "d", "c"}
for key in "adc":
    d.pop(key)
    s.remove(key)
for key in "xy":
    d[key] = 0
    s.add(key)
quick_print(list(d), s)  # expect: ['y','x'] {'x','y'}

# case: numbers that a function removes and adds take the places freed last
def churn(seen, first, last):
    for key in range(first, last):
        seen.remove(key + 0)
    seen.add(first - 10)
    seen.add(first + 10)
    return seen
sets = []
for round in range(3):
    sets.append([churn({1, 2, 3, 4, 5}, 2, 5), churn({7}, 7, 8), churn({1.5, True, 0}, 0, 2)])
quick_print(sets[0] == sets[2], sets[2])  # expect: True [{1,12,-8,5},{-3,17},{1.5,-10,10}]

# case: keys
d = {1: "one", True: "yes", 0: "zero", "ab": 1, ("a", "b"): 2}
d[1, 2] = "cell"
quick_print(d, d[-0], d[(True, 2)])  # expect: {1:'yes',0:'zero','ab':1,('a','b'):2,(1,2):'cell'} zero cell

# case: a table that grows and shrinks
cells = {}
for x in range(12):
    for y in range(12):
        cells[x, y] = x * y
for x in range(12):
    cells.pop((x, x))
total = 0
for cell in cells:
    cells[cell] += 1
    total += cells[cell]
quick_print(len(cells), total, (3, 3) in cells, (3, 4) in cells)  # expect: 132 3982 False True

# case: lengths again and again
lengths = []
for round in range(3):
    lengths = [len("héllo"), len(""), len({1: 2, 3: 4}), len({5}), len(range(4)), len([1], )]
quick_print(lengths)  # expect: [5,0,2,1,4,1]

# case: loops
l = [1]
for x in l:
    if x < 4:
        l.append(x + 1)
quick_print(l, len(range(0, 1, 0.1)), len(list(range(0, 1, 0.1))), len(range(10 ** 12)))  # expect: [1,2,3,4] 10 11 1000000000000
def odd_until(limit):
    found = []
    for i in range(100):
        if i % 2 == 0:
            continue
        elif i > limit:
            break
        found.append(i)
    while True:
        i -= 1
        if i > 3:
            continue
        break
    return found, i
quick_print(odd_until(6))  # expect: ([1,3,5],3)

# case: rows, stores and tests of elements in a function
def walk(rows, flags, table):
    seen = []
    for y in range(len(rows)):
        for x in range(-1, 2):
            if 0 <= x < len(rows[y]) and rows[y][x]:
                seen.append(rows[y][x])
            elif x < 0 or rows[y][x] == 0:
                seen.append(rows[y][-1])
    for i in range(len(flags)):
        if flags[i]:
            flags[i] = i
        table[i] = flags[i]
    i = 0
    while i < len(flags) and flags[i] != "a":
        i += 1
    return seen, flags, table, i
quick_print(walk([[1, 0], (2, 3), "ab"], [True, 0, [], [0], None, "", "a", 2.5], {}))  # expect: ([0,1,0,3,2,3,'b','a','b'],[0,0,[],3,None,'',6,7],{0:0,1:0,2:[],3:3,4:None,5:'',6:6,7:7},8)

# case: methods
l = [1, 2, 3]
l.insert(3, 4)
insert(l, -1, 9)
l.remove(2)
quick_print(l.pop(), l.pop(0), l, len(l, 5), abs(-2))  # expect: 4 1 [3,9] 2 2
inner = [1]
copy = dict({"k": inner})
inner.append(2)
quick_print(copy, set("aba"))  # expect: {'k':[1,2]} {'a','b'}

# case: strings grown in place, while shared, and past their ASCII letters
for round in range(3):
    text = ""
    kept = []
    for letter in "abcdefghijklmnopqrstuvwxyzé€":
        text = text + letter
        if len(text) % 9 == 0:
            kept.append(text)
        text += "-"
quick_print(text, kept)  # expect: a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q-r-s-t-u-v-w-x-y-z-é-€- ['a-b-c-d-e','a-b-c-d-e-f-g-h-i-j-k-l-m-n','a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q-r-s-t-u-v-w']
def grow(start, parts):
    for part in parts:
        start = start + part
    return start
quick_print(grow("a", ["b", "cd"]), grow(1, [2, 3]), grow("x", ["y"]), grow([1], [[2]]))  # expect: abcd 6 xy [1,2]

# case: strings indexed, compared and grown again and again
for round in range(3):
    line = ""
    picks = []
    for things in ["ab-é", [7, 8, 9], "xyz"]:
        picks.append(things[1])
        picks.append(things[-1])
        line += "<" + str(things[0]) + ">"
        line = line + "and"
    seen = []
    for letter in "a-b-":
        seen.append(letter == "-")
        seen.append(letter != "a")
        seen.append(letter == 1)
        seen.append(letter < "b")
        seen.append(letter < "é")
quick_print(picks, line)  # expect: ['b','é',8,9,'y','z'] <a>and<7>and<x>and
quick_print(seen)  # expect: [False,False,False,True,True,True,True,False,True,True,False,True,False,False,True,True,True,False,True,True]

# case: letters compared with what lies on either side
def matches(word, other):
    found = []
    for i in range(len(word)):
        letter = word[i]
        if letter != other[i]:
            found.append(i)
        found.append(other[i] == letter)
        found.append(word[i] == other)
        found.append(word[-1] != other)
    return found
for round in range(3):
    seen = [matches("abé", "aXé"), matches("ab", ["a", "b"]), matches("ab", "ba"), matches("a", "a")]
    counted = 0
    word = "aab"
    while word[counted] == "ab"[0]:
        counted += 1
quick_print(seen, counted)  # expect: [[True,False,True,1,False,False,True,True,False,True],[True,False,True,True,False,True],[0,False,False,True,1,False,False,True],[True,True,False]] 2

# case: slices of strings and tuples at their bounds
word = "hello"
pair = (1, 2, 3, 4)
for round in range(3):
    cut = [word[-3:], word[:-1], word[4:2], word[9:], pair[-2:], pair[:0], pair[1:3], word[1.5:3], pair[None:2]]
quick_print(cut)  # expect: ['llo','hell','','',(3,4),(),(2,3),'el',(1,2)]

# case: a range longer than 32 bits count
huge = range(10 ** 10)
quick_print(len(huge), huge[-1], huge[3000000000], 3000000000 in huge, len(range(10 ** 10, 0, -3)))  # expect: 10000000000 9999999999 3000000000 True 3333333334

# case: small whole numbers as keys that come and go
keys = [-65, -64, -1, 0, 1, 63, 64, 2.5]
def members(table):
    found = ""
    for key in keys:
        if key in table:
            found += "1"
        else:
            found += "0"
    return found
def come_and_go():
    start = get_tick_count()
    s = set()
    d = {}
    for key in [0, -64, 63, 64, 0]:
        s.add(key)
    d[-1] = "a"
    d[True] = "b"
    d[2.5] = "c"
    first = [members(s), members(d)]
    s.remove(-64)
    s.remove(-0.0)
    d.pop(1)
    second = [members(s), members(d), -0.0 in s, False in s, 1 in d]
    s.add(False)
    d[1.0] = "d"
    s.remove(63)
    s.remove(64)
    third = [members(s), members(d), 0 in s, True in d, d[1]]
    return first, second, third, get_tick_count() - start
rounds = []
for round in range(3):
    rounds.append(come_and_go())
quick_print(rounds[0] == rounds[2])  # expect: True
quick_print(rounds[2])  # expect: (['01010110','00101001'],['00000110','00100001',False,False,False],['00010000','00101001',True,True,'d'],359)

# case: numbers added to a set while it grows, and removed again
def grow(n):
    s = set()
    missing = []
    for k in range(-n, n):
        s.add(k)
        s.add(k)
        if k - 1 not in s and k > -n:
            missing.append(k)
    for k in range(-n, n, 3):
        s.remove(k)
    left = []
    for k in range(-n - 1, n + 1):
        if k in s:
            left.append(k)
    return missing, len(s), left[:6], left[-3:]
quick_print(grow(40), grow(70))  # expect: ([],53,[-39,-38,-36,-35,-33,-32],[36,37,39]) ([],93,[-69,-68,-66,-65,-63,-62],[66,67,69])

# case: loops over ranges made again and again give and cost the same every time
def walks(n):
    start = get_tick_count()
    found = []
    for i in range(n):
        for j in range(i, n):
            if j == 3:
                break
            found.append(j)
    return found, get_tick_count() - start
def nested(depth):
    total = 0
    for i in range(depth):
        total = total * 3 + i
        if depth > 1:
            total += nested(depth - 1)
    return total
rounds = []
for round in range(4):
    kept = range(3)
    seen = []
    for x in kept:
        for y in range(x):
            seen.append(y)
    for x in range(-2, 1):
        seen.append(x)
    rounds.append([walks(5), walks(2), nested(4), seen, list(kept)])
quick_print(rounds[0] == rounds[3])  # expect: True
quick_print(rounds[3])  # expect: [([0,1,2,1,2,2,4],42),([0,1,1],16),738,[0,0,1,-2,-1,0],[0,1,2]]

# case: the last element popped again and again
def drain(items):
    start = get_tick_count()
    out = []
    while len(items) > 0:
        out.append(items.pop())
    return out, get_tick_count() - start
rounds = []
for round in range(3):
    rounds.append(drain([[1], "a", (2, 3), 4, {5: 6}]))
quick_print(rounds[0] == rounds[2], rounds[2])  # expect: True ([{5:6},4,(2,3),'a',[1]],24)
def last(items):
    return items.pop()  # expect error: error_index_out_of_bounds at (
for round in range(3):
    last([round])
last([])
