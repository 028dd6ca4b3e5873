# The ways to write a number as a sum of parts no larger than a bound, by plain recursion.
def ways(total, largest):
    if total == 0:
        return 1
    if largest == 0 or total < 0:
        return 0
    return ways(total - largest, largest) + ways(total, largest - 1)

def hanoi(disks, source, target, spare, moves):
    if disks == 0:
        return moves
    moves = hanoi(disks - 1, source, spare, target, moves)
    moves = (moves * 3 + source * 7 + target) % 999983
    return hanoi(disks - 1, spare, target, source, moves)

def main():
    quick_print(ways(58, 28), hanoi(17, 1, 3, 2, 0))

main()
