# case: numbers
quick_print(3.0, 2.5, 1 / 3, 2 / 3, -1.5)  # expect: 3 2.5 0.33 0.67 -1.5
quick_print(1.005, 0.004, 0.005, -0.001, -0, 0.0001)  # expect: 1.01 0 0.01 0 0 0
quick_print(9.999, 99.995, 100.1, 0.1 + 0.2)  # expect: 10 100 100.1 0.3
quick_print(10 ** 20, 2 ** 53)  # expect: 100000000000000000000 9007199254740990
infinity = 10 ** 400
quick_print(infinity, -infinity, infinity - infinity)  # expect: Infinity -Infinity NaN

# case: arithmetic
for round in range(2):
    results = [7 // 2, -7 // 2, -7 % 3, 7 % -3, 7.5 % 2, 5 % 0.75, 2 ** 3 ** 2, -2 ** 2, 1 + True, -True, +True]
quick_print(results)  # expect: [3,-4,2,-2,1.5,0.5,64,-4,2,-1,True]
quick_print(10 - 3 - 2, 2 + 3 * 4, 1 and 2, 0 or "", not 1 == 2)  # expect: 5 14 2  True
x = 1
x %= 0
quick_print(x)  # expect: NaN

# case: other values
def f():
    pass
quick_print("a", None, True, North, f, len)  # expect: a None True North f len
quick_print(Items, Items.HAY, Entities.dead_pumpkin)  # expect: Items Items.Hay Entities.Dead_Pumpkin
quick_print(range(3), range(1, 2, 0.125))  # expect: range(0,3) range(1,2,0.125)
quick_print(["a", 1, (2,)], (), {}, set(), {"a": 1, "b": [2]})  # expect: ['a',1,(2)] () {} {} {'a':1,'b':[2]}
quick_print([str(), str("a"), str([1.5])])  # expect: ['','a','[1.5]']

# case: numbers as text
texts = []
for number in [0, -0.0, 7, -12, 999999999999999, 10 ** 15, 2.5, -0.125, True, 10 ** 400 - 10 ** 400]:
    texts.append(str(number))
quick_print(texts)  # expect: ['0','0','7','-12','999999999999999','1000000000000000','2.5','-0.13','True','NaN']
text = ""
for number in range(-3, 12, 5):
    text = text + str(number) + ","
quick_print(text, "" + text[:3], text[-4:] + "")  # expect: -3,2,7, -3, 2,7,

# case: a list or dict is printed once below the outermost one
m = [1]
quick_print([m, m], (m, m), [(m, m)])  # expect: [[1],...] ([1],[1]) [([1],...)]
m.append(m)
quick_print(m)  # expect: [1,...]

# case: printing stops at a depth of 100
deep = []
for i in range(150):
    deep = [deep]
quick_print(len(str(deep)))  # expect: 202

# case: floor division of fractions agrees with the remainder
quick_print(1 // 0.1, 7 // -0.7, (1 // 0.1) * 0.1 + 1 % 0.1 == 1)  # expect: 9 -11 True
quick_print(-1 // 0.1, 7.5 // 2, -7.5 // 2, 0.3 // 0.1, 0.3 % 0.1 < 0.1)  # expect: -10 3 -4 2 True

# case: floor division and remainders by powers of two give and cost the same every time
def divide(numbers, divisors):
    start = get_tick_count()
    results = []
    for n in numbers:
        results.append((n // 2, n % 2, n // 8, n % 8, n // 1, n % 1))
        for d in divisors:
            results.append((n // d, n % d))
    return results, get_tick_count() - start
rounds = []
for round in range(3):
    rounds.append(divide([-9, -8, -7, -1, 0, 7, 8, 9, 2 ** 53, -(2 ** 52) - 2, 3.5], [1, 4, 3, 0.5]))
quick_print(rounds[0] == rounds[2])  # expect: True
quick_print(rounds[2])  # expect: ([(-5,1,-2,7,-9,0),(-9,0),(-3,3),(-3,0),(-18,0),(-4,0,-1,0,-8,0),(-8,0),(-2,0),(-3,1),(-16,0),(-4,1,-1,1,-7,0),(-7,0),(-2,1),(-3,2),(-14,0),(-1,1,-1,7,-1,0),(-1,0),(-1,3),(-1,2),(-2,0),(0,0,0,0,0,0),(0,0),(0,0),(0,0),(0,0),(3,1,0,7,7,0),(7,0),(1,3),(2,1),(14,0),(4,0,1,0,8,0),(8,0),(2,0),(2,2),(16,0),(4,1,1,1,9,0),(9,0),(2,1),(3,0),(18,0),(4503599627370500,0,1125899906842620,0,9007199254740990,0),(9007199254740990,0),(2251799813685250,0),(3002399751580330,2),(18014398509482000,0),(-2251799813685250,0,-562949953421313,6,-4503599627370500,0),(-4503599627370500,0),(-1125899906842620,2),(-1501199875790170,0),(-9007199254741000,0),(1,1.5,0,3.5,3,0.5),(3,0.5),(0,3.5),(1,0.5),(7,0)],277)
