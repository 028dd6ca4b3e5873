def merge_sort(items, before):
    if len(items) <= 1:
        return items
    middle = len(items) // 2
    left = merge_sort(items[:middle], before)
    right = merge_sort(items[middle:], before)
    merged = []
    i, j = 0, 0
    while i < len(left) and j < len(right):
        if before(right[j], left[i]):
            merged.append(right[j])
            j += 1
        else:
            merged.append(left[i])
            i += 1
    return merged + left[i:] + right[j:]

def nearer_to(x, y):
    def before(a, b):
        return abs(a[0] - x) + abs(a[1] - y) < abs(b[0] - x) + abs(b[1] - y)
    return before

def main():
    cells = []
    for i in range(5000):
        cells.append((i * 37 % 101, i * 91 % 103))
    checksum = 0
    for run in range(30):
        for x, y in merge_sort(cells, nearer_to(run, 50)):
            checksum = (checksum * 31 + x + y) % 999983
    quick_print(checksum)

main()
