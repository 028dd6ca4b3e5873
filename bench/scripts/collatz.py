def steps_to_one(n):
    steps = 0
    while n != 1:
        if n % 2 == 0:
            n = n // 2
        else:
            n = 3 * n + 1
        steps += 1
    return steps

def main():
    longest = 0
    longest_start = 0
    total = 0
    for start in range(1, 120000):
        steps = steps_to_one(start)
        total += steps
        if steps > longest:
            longest = steps
            longest_start = start
    quick_print(longest_start, longest, total % 999983)

main()
