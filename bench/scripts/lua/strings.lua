local NAMES = {["0"] = "zero", ["1"] = "one", ["2"] = "two", ["3"] = "three", ["4"] = "four", ["5"] = "five",
               ["6"] = "six", ["7"] = "seven", ["8"] = "eight", ["9"] = "nine"}

local function spell(number)
    local text = ""
    local digits = tostring(number)
    for i = 1, #digits do
        if text ~= "" then text = text .. "-" end
        text = text .. NAMES[digits:sub(i, i)]
    end
    return text
end

local longest, letters, dashes = "", 0, 0
for number = 0, 119999 do
    local text = spell(number * 7 % 100003)
    if #text > #longest or (#text == #longest and text < longest) then longest = text end
    letters = letters + #text
    local line = ""
    for i = 1, #text do
        local letter = text:sub(i, i)
        if letter == "-" then dashes = dashes + 1 else line = line .. letter end
    end
    if line:sub(1, 3) == "one" then letters = letters - 1 end
end
io.write(longest, " ", letters, " ", dashes, "\n")
