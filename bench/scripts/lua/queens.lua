local function place(row, size, columns, rising, falling)
    if row == size then return 1 end
    local count = 0
    for column = 0, size - 1 do
        if not columns[column] and not rising[row + column] and not falling[row - column] then
            columns[column] = true
            rising[row + column] = true
            falling[row - column] = true
            count = count + place(row + 1, size, columns, rising, falling)
            columns[column] = nil
            rising[row + column] = nil
            falling[row - column] = nil
        end
    end
    return count
end

local checksum = 0
for size = 4, 11 do checksum = (checksum * 31 + place(0, size, {}, {}, {})) % 999983 end
for run = 1, 12 do checksum = (checksum * 31 + place(0, 10, {}, {}, {})) % 999983 end
print(checksum)
