-- Halving an even number is exact, so it needs no floor.
local function steps_to_one(n)
    local steps = 0
    while n ~= 1 do
        if n % 2 == 0 then n = n / 2 else n = 3 * n + 1 end
        steps = steps + 1
    end
    return steps
end

local longest, longest_start, total = 0, 0, 0
for start = 1, 119999 do
    local steps = steps_to_one(start)
    total = total + steps
    if steps > longest then longest, longest_start = steps, start end
end
io.write(longest_start, " ", longest, " ", total % 999983, "\n")
