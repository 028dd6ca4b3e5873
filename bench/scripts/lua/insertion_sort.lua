local function random_list(count, seed)
    local items = {}
    for i = 1, count do
        seed = (seed * 75 + 74) % 65537
        items[i] = seed
    end
    return items
end

local function insertion_sort(items)
    for i = 2, #items do
        local value = items[i]
        local j = i - 1
        while j >= 1 and items[j] > value do
            items[j + 1] = items[j]
            j = j - 1
        end
        items[j + 1] = value
    end
end

local items = random_list(8000, 1)
insertion_sort(items)
local checksum = 0
for _, value in ipairs(items) do checksum = (checksum * 31 + value) % 999983 end
print(checksum)
