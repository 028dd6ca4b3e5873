local function ways(total, largest)
    if total == 0 then return 1 end
    if largest == 0 or total < 0 then return 0 end
    return ways(total - largest, largest) + ways(total, largest - 1)
end

local function hanoi(disks, source, target, spare, moves)
    if disks == 0 then return moves end
    moves = hanoi(disks - 1, source, spare, target, moves)
    moves = (moves * 3 + source * 7 + target) % 999983
    return hanoi(disks - 1, spare, target, source, moves)
end

io.write(ways(58, 28), " ", hanoi(17, 1, 3, 2, 0), "\n")
