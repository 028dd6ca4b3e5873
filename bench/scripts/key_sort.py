# Sorts records by what a key function picks from them, as a quick sort that keeps equal keys in order.
def sort_by(items, key):
    if len(items) <= 1:
        return items
    pivot = key(items[len(items) // 2])
    lower = []
    same = []
    higher = []
    for item in items:
        k = key(item)
        if k < pivot:
            lower.append(item)
        elif k == pivot:
            same.append(item)
        else:
            higher.append(item)
    return sort_by(lower, key) + same + sort_by(higher, key)

def by_score(record):
    return record[1]

def by_name(record):
    return record[0]

def by_score_then_age(record):
    return (record[1], -record[2])

def main():
    records = []
    seed = 7
    for i in range(4000):
        seed = (seed * 75 + 74) % 65537
        records.append(("n" + str(seed % 997), seed % 101, seed % 83))
    checksum = 0
    for round in range(16):
        for key in [by_score, by_name, by_score_then_age]:
            ordered = sort_by(records, key)
            for i in range(0, len(ordered), 97):
                checksum = (checksum * 31 + ordered[i][2] + i) % 999983
    quick_print(checksum)

main()
