local function make_matrix(size, seed)
    local rows = {}
    for i = 1, size do
        local row = {}
        for j = 1, size do
            seed = (seed * 75 + 74) % 65537
            row[j] = seed % 19 - 9
        end
        rows[i] = row
    end
    return rows
end

local function multiply(a, b)
    local size = #a
    local product = {}
    for i = 1, size do
        local row, result = a[i], {}
        for j = 1, size do
            local total = 0
            for k = 1, size do total = total + row[k] * b[k][j] end
            result[j] = total % 10007
        end
        product[i] = result
    end
    return product
end

local function transposed(a)
    local columns = {}
    for j = 1, #a[1] do
        local column = {}
        for i, row in ipairs(a) do column[i] = row[j] end
        columns[j] = column
    end
    return columns
end

local a, b = make_matrix(64, 1), make_matrix(64, 2)
for _ = 1, 24 do a = multiply(a, transposed(b)) end
local checksum = 0
for _, row in ipairs(a) do
    for _, value in ipairs(row) do checksum = (checksum * 31 + value) % 999983 end
end
print(checksum)
