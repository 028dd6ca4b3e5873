import main
def f(a, b=[1, "x"]):
    def g():
        return a[::-1], {(1, b[0]): {2.5}}
    b.append(b)
    return g
x = [0]
for i, j in ("ab", range(2)):
    while len(x) < 9 and not i in x:
        x += f(x)()
        x[-1] = min(3 % 2, abs(-1) // 1) ** 2
print(wait_for(spawn_drone(f, x)), str(Items), move(North))
