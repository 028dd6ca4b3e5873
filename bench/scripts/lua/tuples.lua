-- A body is {x, y, dx, dy}, and a cell (x, y) is the key x * size + y.
local floor = math.floor
local function step(body, size)
    local x, y, dx, dy = body[1] + body[3], body[2] + body[4], body[3], body[4]
    if x < 0 or x >= size then dx = -dx; x = x + 2 * dx end
    if y < 0 or y >= size then dy = -dy; y = y + 2 * dy end
    return {x, y, dx, dy}
end

local size, bodies, seed = 50, {}, 3
for _ = 1, 300 do
    seed = (seed * 75 + 74) % 65537
    bodies[#bodies + 1] = {seed % size, floor(seed / size) % size, seed % 7 - 3, seed % 5 - 2}
end
local crowded = 0
for _ = 1, 3000 do
    local moved = {}
    for i, body in ipairs(bodies) do moved[i] = step(body, size) end
    bodies = moved
    local cells = {}
    for _, body in ipairs(bodies) do
        local key = body[1] * size + body[2]
        cells[key] = (cells[key] or 0) + 1
    end
    for key, count in pairs(cells) do
        if count > 1 then crowded = crowded + floor(key / size) + key % size end
    end
end
print(crowded)
