# Moves the disks one by one between three lists, checking each move.
def solve(disks, source, target, spare, pegs, checksum):
    if disks == 0:
        return checksum
    checksum = solve(disks - 1, source, spare, target, pegs, checksum)
    disk = pegs[source].pop()
    landing = pegs[target]
    if len(landing) > 0 and landing[-1] < disk:
        quick_print("a disk on a smaller one")
    landing.append(disk)
    checksum = (checksum * 7 + disk * 3 + target) % 999983
    return solve(disks - 1, spare, target, source, pegs, checksum)

def main():
    checksum = 0
    for disks in range(10, 21):
        pegs = [list(range(disks, 0, -1)), [], []]
        checksum = solve(disks, 0, 2, 1, pegs, checksum)
        checksum = (checksum * 31 + len(pegs[2]) + pegs[2][0]) % 999983
    quick_print(checksum)

main()
