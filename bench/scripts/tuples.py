# Bodies as tuples of position and velocity, stepped and bounced inside a box, and counted by cell.
def step(body, size):
    (x, y), (dx, dy) = body
    x, y = x + dx, y + dy
    if x < 0 or x >= size:
        dx = -dx
        x = x + 2 * dx
    if y < 0 or y >= size:
        dy = -dy
        y = y + 2 * dy
    return ((x, y), (dx, dy))

def main():
    size = 50
    bodies = []
    seed = 3
    for i in range(300):
        seed = (seed * 75 + 74) % 65537
        bodies.append(((seed % size, seed // size % size), (seed % 7 - 3, seed % 5 - 2)))
    crowded = 0
    for tick in range(3000):
        moved = []
        for body in bodies:
            moved.append(step(body, size))
        bodies = moved
        cells = {}
        for (position, velocity) in bodies:
            if position in cells:
                cells[position] += 1
            else:
                cells[position] = 1
        for position in cells:
            if cells[position] > 1:
                crowded += position[0] + position[1]
    quick_print(crowded)

main()
