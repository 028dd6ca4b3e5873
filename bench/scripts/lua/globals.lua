local floor = math.floor
longest = 0
start = 1
while start < 60000 do
    n = start
    steps = 0
    while n ~= 1 do
        if n % 2 == 0 then n = floor(n / 2) else n = 3 * n + 1 end
        steps = steps + 1
    end
    longest = math.max(longest, steps)
    start = start + 1
end
print(longest)
