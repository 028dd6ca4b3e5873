-- A cell (x, y) is the key x * size + y, as Lua's tables compare tables by identity.
local floor = math.floor
local function make_graph(size, seed)
    local edges = {}
    for x = 0, size - 1 do
        for y = 0, size - 1 do
            local around = {}
            for _, d in ipairs({{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) do
                local nx, ny = x + d[1], y + d[2]
                if nx >= 0 and nx < size and ny >= 0 and ny < size then
                    seed = (seed * 75 + 74) % 65537
                    around[#around + 1] = {nx * size + ny, seed % 9 + 1}
                end
            end
            edges[x * size + y] = around
        end
    end
    return edges
end

local function less(a, b)
    return a[1] < b[1] or (a[1] == b[1] and a[2] < b[2])
end

local function push(heap, entry)
    heap[#heap + 1] = entry
    local child = #heap
    while child > 1 do
        local parent = floor(child / 2)
        if not less(heap[child], heap[parent]) then return end
        heap[parent], heap[child] = heap[child], heap[parent]
        child = parent
    end
end

local function pop_smallest(heap)
    local smallest = heap[1]
    local last = table.remove(heap)
    if #heap > 0 then
        heap[1] = last
        local parent = 1
        while true do
            local child = parent * 2
            if child > #heap then break end
            if child + 1 <= #heap and less(heap[child + 1], heap[child]) then child = child + 1 end
            if not less(heap[child], heap[parent]) then break end
            heap[parent], heap[child] = heap[child], heap[parent]
            parent = child
        end
    end
    return smallest
end

local function shortest(edges, start)
    local distance = {[start] = 0}
    local done = {}
    local heap = {{0, start}}
    while #heap > 0 do
        local entry = pop_smallest(heap)
        local here, cell = entry[1], entry[2]
        if not done[cell] then
            done[cell] = true
            for _, edge in ipairs(edges[cell]) do
                local neighbour, there = edge[1], here + edge[2]
                if distance[neighbour] == nil or there < distance[neighbour] then
                    distance[neighbour] = there
                    push(heap, {there, neighbour})
                end
            end
        end
    end
    local total = 0
    for _, d in pairs(distance) do total = total + d end
    return total
end

local checksum = 0
for run = 0, 39 do
    local edges = make_graph(40, run + 1)
    checksum = (checksum * 31 + shortest(edges, run * 40 + 39 - run)) % 999983
end
print(checksum)
