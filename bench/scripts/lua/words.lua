local floor = math.floor
local letters = "abcdefgh"

local function word_for(number)
    local word = ""
    while number > 0 do
        local at = number % 8 + 1
        word = word .. letters:sub(at, at)
        number = floor(number / 8)
    end
    return word
end

local counts, distinct, vowels = {}, 0, 0
for i = 0, 499999 do
    local word = word_for(i * 7919 % 30011)
    if counts[word] then
        counts[word] = counts[word] + 1
    else
        counts[word] = 1
        distinct = distinct + 1
    end
    for k = 1, #word do
        local letter = word:sub(k, k)
        if letter == "a" or letter == "e" then vowels = vowels + 1 end
    end
    vowels = vowels + #tostring(i)
end
io.write(distinct, " ", vowels, "\n")
