local floor = math.floor
local function mix(n)
    local total = 0
    for i = 0, n - 1 do
        for j = 0, n - 1 do
            total = (total + i * j + floor((i + j) / 3)) % 999983
        end
    end
    return total
end

print(mix(3000))
