-- A word is a list of its letters' codes, which Lua indexes as Python indexes a string.
local function make_words(count, length, seed)
    local letters = "acgt"
    local words = {}
    for w = 0, count - 1 do
        local word = {}
        for i = 1, length + w % 7 do
            seed = (seed * 75 + 74) % 65537
            word[i] = letters:byte(seed % 4 + 1)
        end
        words[#words + 1] = word
    end
    return words
end

local function distance(a, b)
    local previous = {}
    for j = 1, #b + 1 do previous[j] = j - 1 end
    for i = 1, #a do
        local current = {i}
        local letter = a[i]
        for j = 1, #b do
            local cost = previous[j]
            if letter ~= b[j] then cost = cost + 1 end
            local deletion = previous[j + 1] + 1
            if deletion < cost then cost = deletion end
            local insertion = current[j] + 1
            if insertion < cost then cost = insertion end
            current[j + 1] = cost
        end
        previous = current
    end
    return previous[#b + 1]
end

local words = make_words(36, 70, 1)
local checksum = 0
for first = 1, #words do
    for second = first + 1, #words do
        checksum = (checksum * 31 + distance(words[first], words[second])) % 999983
    end
end
print(checksum)
