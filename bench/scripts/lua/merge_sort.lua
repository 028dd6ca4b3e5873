local floor = math.floor
local function slice(items, first, last)
    local part = {}
    for i = first, last do part[#part + 1] = items[i] end
    return part
end

local function merge_sort(items, before)
    if #items <= 1 then return items end
    local middle = floor(#items / 2)
    local left = merge_sort(slice(items, 1, middle), before)
    local right = merge_sort(slice(items, middle + 1, #items), before)
    local merged = {}
    local i, j = 1, 1
    while i <= #left and j <= #right do
        if before(right[j], left[i]) then
            merged[#merged + 1] = right[j]
            j = j + 1
        else
            merged[#merged + 1] = left[i]
            i = i + 1
        end
    end
    for k = i, #left do merged[#merged + 1] = left[k] end
    for k = j, #right do merged[#merged + 1] = right[k] end
    return merged
end

local function nearer_to(x, y)
    return function(a, b)
        return math.abs(a[1] - x) + math.abs(a[2] - y) < math.abs(b[1] - x) + math.abs(b[2] - y)
    end
end

local cells = {}
for i = 0, 4999 do cells[#cells + 1] = {i * 37 % 101, i * 91 % 103} end
local checksum = 0
for run = 0, 29 do
    for _, cell in ipairs(merge_sort(cells, nearer_to(run, 50))) do
        checksum = (checksum * 31 + cell[1] + cell[2]) % 999983
    end
end
print(checksum)
