def make_graph(size, seed):
    edges = {}
    for x in range(size):
        for y in range(size):
            around = []
            for dx, dy in [(1, 0), (0, 1), (-1, 0), (0, -1)]:
                if 0 <= x + dx < size and 0 <= y + dy < size:
                    seed = (seed * 75 + 74) % 65537
                    around.append(((x + dx, y + dy), seed % 9 + 1))
            edges[(x, y)] = around
    return edges

# A binary heap of (distance, cell) in a list.
def push(heap, entry):
    heap.append(entry)
    child = len(heap) - 1
    while child > 0:
        parent = (child - 1) // 2
        if heap[parent] <= heap[child]:
            return
        heap[parent], heap[child] = heap[child], heap[parent]
        child = parent

def pop_smallest(heap):
    smallest = heap[0]
    last = heap.pop()
    if len(heap) > 0:
        heap[0] = last
        parent = 0
        while True:
            child = parent * 2 + 1
            if child >= len(heap):
                break
            if child + 1 < len(heap) and heap[child + 1] < heap[child]:
                child += 1
            if heap[parent] <= heap[child]:
                break
            heap[parent], heap[child] = heap[child], heap[parent]
            parent = child
    return smallest

def shortest(edges, start):
    distance = {start: 0}
    done = set()
    heap = [(0, start)]
    while len(heap) > 0:
        here, cell = pop_smallest(heap)
        if cell in done:
            continue
        done.add(cell)
        for neighbour, weight in edges[cell]:
            there = here + weight
            if neighbour not in distance or there < distance[neighbour]:
                distance[neighbour] = there
                push(heap, (there, neighbour))
    total = 0
    for cell in distance:
        total += distance[cell]
    return total

def main():
    checksum = 0
    for run in range(40):
        edges = make_graph(40, run + 1)
        checksum = (checksum * 31 + shortest(edges, (run, 39 - run))) % 999983
    quick_print(checksum)

main()
