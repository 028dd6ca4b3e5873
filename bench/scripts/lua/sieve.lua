local function prime_sum(limit)
    local flags = {}
    for i = 0, limit - 1 do flags[i] = true end
    local total = 0
    for i = 2, limit - 1 do
        if flags[i] then
            total = (total + i) % 999983
            local j = i * i
            while j < limit do
                flags[j] = false
                j = j + i
            end
        end
    end
    return total
end

local checksum = 0
for run = 0, 94 do
    checksum = (checksum * 31 + prime_sum(90000 + run * 100)) % 999983
end
print(checksum)
