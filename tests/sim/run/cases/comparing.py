# case: the left value decides equality
quick_print([1] == (1,), (1,) == [1], "ab" == ["a", "b"], [0, 1] == range(2))  # expect: True False True True
quick_print(range(0, 5, 2) == range(0, 6, 2), "ab" == "AB")  # expect: True False
quick_print({1: 2, 3: 4} == {3: 4, 1: 2}, {1: 2} == {1: 3}, {1, 2} == {2, 1})  # expect: True False True
quick_print({("a", "b")} == {"ab"}, {"ab"} == {("a", "b")})  # expect: True False

# case: constants
def same(a, b):
    return a == b
results = []
for pair in [(0, 0), (True, 1), (0, False), (None, None), (None, 0), (North, North), (North, 0), (Items.Hay, Items.Wood)]:
    results.append(same(pair[0], pair[1]))
quick_print(results)  # expect: [True,True,True,True,False,True,False,False]

# case: not a number
nan = (-1) ** 0.5
for round in range(2):
    results = [nan == nan, nan != nan, nan < 1, nan <= 1, nan >= 1, not nan]
quick_print(results)  # expect: [False,True,False,True,True,False]
pair = (nan, 1)
quick_print(nan in {nan}, pair in {pair})  # expect: False False

# case: ordering
quick_print("apple" < "Banana", "a" < "A", "Ab" < "ac", "a" < "ab", "9" < "a")  # expect: True True True True True
quick_print([1, 2] < [1, 3], [1, 2] < [1, 2, 0], (1, 2) < [1, 3], None <= None, None < None)  # expect: True True True True False
quick_print(min(3, 1, 2), max([1, 7, 2]), max("a", "B"), max(1, True), min({3: 0, 2: 9}))  # expect: 1 7 B 1 2

# case: strings, tuples and lists compared again and again
pairs = [("apple", "Banana"), ("a", "A"), ("ab", "ab"), ((1, 2), (1, 3)), ((1, 2), (1, 2, 0)), ((2,), (1, 9)),
         (("b", 1), ("a", 2)), ((1, "x"), (1, "x")), ((True, 2), (1, 2)), ((), ()), ((1, (2, 3)), (1, (2, 4))),
         ((0, ("a", 1)), (0, ("a", 1)))]
for round in range(3):
    ordered = []
    for left, right in pairs:
        ordered.append([left < right, left <= right, left > right, left >= right, left == right, left != right])
    found = [3 in [1, 2, 3], 4 in [1, 2, 3], 1 in [True], 2 not in [2], 5 in [], "a" in ["a"], (1, "a") == (1, 2)]
quick_print(ordered[0], ordered[1], ordered[2])  # expect: [True,True,False,False,False,True] [True,True,False,False,False,True] [False,True,False,True,True,False]
quick_print(ordered[3], ordered[4], ordered[5])  # expect: [True,True,False,False,False,True] [True,True,False,False,False,True] [False,False,True,True,False,True]
quick_print(ordered[6], ordered[7], ordered[8])  # expect: [False,False,True,True,False,True] [False,True,False,True,True,False] [False,True,False,True,True,False]
quick_print(ordered[9], found)  # expect: [False,True,False,True,True,False] [True,False,True,False,False,True,False]
quick_print(ordered[10], ordered[11])  # expect: [True,True,False,False,False,True] [False,True,False,True,True,False]
for round in range(2):
    quick_print((1, "a") < (1, 2))  # expect error: error_bad_bin_operator

# case: pairs that hold what reads as no number, or a cell as heap entries do
nan = (-1) ** 0.5
pairs = [((nan, 1), (nan, 1)), ((nan, 1), (nan, 2)), ((1, nan), (1, nan)), ((1, nan), (1, 2)), ((True, 1), (1, 1)),
         ((2, False), (2, 0)), ((3, 1), (2, 9)), ((3, 1), (3, 1)), ((1, (2, 3)), (1, (2, 3))), ((1, (2, 3)), (1, (2, 4))),
         ((1, (3, 0)), (1, (2, 9))), ((1, (2, 3)), (1, (2, 3, 4))), ((1, (nan, 1)), (1, (nan, 1))),
         ((1, (2, nan)), (1, (2, nan))), ((1, (True, 2)), (1, (1, 2))), ((0, (5, 5)), (1, (0, 0)))]
for round in range(3):
    seen = []
    for left, right in pairs:
        if left < right:
            seen.append(-1)
        elif left == right:
            seen.append(0)
        else:
            seen.append(1)
        seen.append([left <= right, left > right, left != right, left >= right])
quick_print(seen)  # expect: [1,[True,False,True,True],1,[True,False,True,True],1,[True,False,True,True],1,[True,False,True,True],0,[True,False,False,True],0,[True,False,False,True],1,[False,True,True,True],0,[True,False,False,True],0,[True,False,False,True],-1,[True,False,True,False],1,[False,True,True,True],-1,[True,False,True,False],1,[True,False,True,True],1,[True,False,True,True],0,[True,False,False,True],-1,[True,False,True,False]]

# case: tuples decided before or at a list in them
pairs = [((1, [2]), (2, [0])), ((1, [2]), (1, [2])), (((1, [2]), 3), ((1, [3]), 0)), (((1, 2), [1]), ((1, 3), [0]))]
for round in range(3):
    ordered = []
    for left, right in pairs:
        ordered.append([left < right, left == right])
quick_print(ordered)  # expect: [[True,False],[False,True],[True,False],[True,False]]

# case: every operand of a chain runs
def last():
    quick_print("ran")  # expect: ran
    return 9
quick_print(3 < 2 < last(), 1 < 2 <= 2 != 3)  # expect: False True

# case: membership
quick_print("" in "abc", "bc" in "abc", 2 not  in [1, 2], [1] in {1})  # expect: True True False False
quick_print(9 in range(0, 10, 3), 10 in range(0, 10, 3), 0 in range(5, 0, -1), "a" in range(3))  # expect: True False False False

# case: truth
quick_print(not 0, not "", not [], not {}, not range(0), not None, not Items)  # expect: True True True True True True False

# case: a comparison may take 1001 steps
quick_print(-1 in list(range(1001)))  # expect: False
-1 in list(range(1002))  # expect error: error_max_comparison_depth

# case: one comparison meets strings, numbers and tuples in turn
values = ["b", "a", 2, 1, (1, 2), (1, 3), "a", "a", 1.5, 1.5, (0,), (0,), "ab", "abc"]
for round in range(3):
    seen = []
    for i in range(0, len(values), 2):
        seen.append([values[i] < values[i + 1], values[i] == values[i + 1]])
quick_print(seen)  # expect: [[False,False],[False,False],[True,False],[False,True],[False,True],[False,True],[True,False]]

# case: an element of a list compared at once with a number, and with what takes the general way
def count(items, value):
    found = [0, 0, 0, 0, 0, 0]
    for i in range(len(items)):
        if items[i] == value:
            found[0] += 1
        if items[i] != value:
            found[1] += 1
        if items[i] < value:
            found[2] += 1
        if items[i] <= value:
            found[3] += 1
        if items[i] > 2:
            found[4] += 1
        while items[i] >= 2.5 and i < 2:
            found[5] += 1
            i += 1
    return found
def same(items, value):
    n = 0
    for i in range(len(items)):
        if items[i] == value:
            n += 1
    return n
quick_print(count([1, 2, 3, 2, 2.5], 2), count((1, 2, 3), 2), count([3, 1, 2], 2))  # expect: [2,3,1,3,2,0] [1,2,1,2,1,0] [1,2,1,2,1,1]
quick_print(same(["a", "b", "b"], "b"), same([True, 1, 2], 1), same([(1, 2), 1], (1, 2)), same([None, 2], 2))  # expect: 2 2 1 1
