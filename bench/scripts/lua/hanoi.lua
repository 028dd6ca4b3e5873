-- Pegs are numbered from 0, as in the Python program, which the checksum sees.
local function solve(disks, source, target, spare, pegs, checksum)
    if disks == 0 then return checksum end
    checksum = solve(disks - 1, source, spare, target, pegs, checksum)
    local from = pegs[source]
    local disk = from[#from]
    from[#from] = nil
    local landing = pegs[target]
    if #landing > 0 and landing[#landing] < disk then print("a disk on a smaller one") end
    landing[#landing + 1] = disk
    checksum = (checksum * 7 + disk * 3 + target) % 999983
    return solve(disks - 1, spare, target, source, pegs, checksum)
end

local checksum = 0
for disks = 10, 20 do
    local first = {}
    for disk = disks, 1, -1 do first[#first + 1] = disk end
    local pegs = {[0] = first, {}, {}}
    checksum = solve(disks, 0, 2, 1, pegs, checksum)
    checksum = (checksum * 31 + #pegs[2] + pegs[2][1]) % 999983
end
print(checksum)
