-- A cell (x, y) is the key x * size + y, as Lua's tables compare tables by identity.
local floor = math.floor
local function make_walls(size, seed)
    local walls = {}
    for x = 0, size - 1 do
        for y = 0, size - 1 do
            seed = (seed * 75 + 74) % 65537
            if seed % 5 == 0 then walls[x * size + y] = true end
        end
    end
    return walls
end

local function distance_sum(size, walls)
    local steps = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}
    local start = {floor(size / 2), floor(size / 2)}
    local distance = {[start[1] * size + start[2]] = 0}
    local queue = {start}
    local head = 1
    local total = 0
    while head <= #queue do
        local cell = queue[head]
        head = head + 1
        local here = distance[cell[1] * size + cell[2]]
        total = total + here
        for _, step in ipairs(steps) do
            local x, y = cell[1] + step[1], cell[2] + step[2]
            if x >= 0 and x < size and y >= 0 and y < size then
                local key = x * size + y
                if not walls[key] and not distance[key] then
                    distance[key] = here + 1
                    queue[#queue + 1] = {x, y}
                end
            end
        end
    end
    return total
end

local checksum = 0
for run = 1, 240 do
    local walls = make_walls(60, run)
    checksum = (checksum * 31 + distance_sum(60, walls)) % 999983
end
print(checksum)
