-- Keys that are pairs compare as Python's tuples do.
local floor = math.floor
local function less(a, b)
    if type(a) == "table" then return a[1] < b[1] or (a[1] == b[1] and a[2] < b[2]) end
    return a < b
end

local function same(a, b)
    if type(a) == "table" then return a[1] == b[1] and a[2] == b[2] end
    return a == b
end

local function sort_by(items, key)
    if #items <= 1 then return items end
    local pivot = key(items[floor(#items / 2) + 1])
    local lower, equal, higher = {}, {}, {}
    for _, item in ipairs(items) do
        local k = key(item)
        if less(k, pivot) then lower[#lower + 1] = item
        elseif same(k, pivot) then equal[#equal + 1] = item
        else higher[#higher + 1] = item end
    end
    local result = sort_by(lower, key)
    result = table.move(equal, 1, #equal, #result + 1, table.move(result, 1, #result, 1, {}))
    local upper = sort_by(higher, key)
    return table.move(upper, 1, #upper, #result + 1, result)
end

local function by_score(record) return record[2] end
local function by_name(record) return record[1] end
local function by_score_then_age(record) return {record[2], -record[3]} end

local records, seed = {}, 7
for _ = 1, 4000 do
    seed = (seed * 75 + 74) % 65537
    records[#records + 1] = {"n" .. tostring(seed % 997), seed % 101, seed % 83}
end
local checksum = 0
for _ = 1, 16 do
    for _, key in ipairs({by_score, by_name, by_score_then_age}) do
        local ordered = sort_by(records, key)
        for i = 0, #ordered - 1, 97 do checksum = (checksum * 31 + ordered[i + 1][3] + i) % 999983 end
    end
end
print(checksum)
