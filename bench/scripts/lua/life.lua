local SIZE = 40
local AROUND = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}

-- Rows and cells are counted from 0, as in the other languages.
local function next_board(board)
    local rows = {}
    for y = 0, SIZE - 1 do
        local row = {}
        for x = 0, SIZE - 1 do
            local count = 0
            for _, step in ipairs(AROUND) do
                local dx, dy = step[1], step[2]
                if 0 <= x + dx and x + dx < SIZE and board[(y + dy) % SIZE][x + dx] then count = count + 1 end
            end
            row[x] = count == 3 or (board[y][x] and (count == 2 or count == 3))
        end
        rows[y] = row
    end
    return rows
end

local board = {}
for y = 0, SIZE - 1 do
    board[y] = {}
    for x = 0, SIZE - 1 do board[y][x] = (x * x + y * 7) % 5 < 2 end
end
local alive = 0
for generation = 1, 400 do
    board = next_board(board)
    for y = 0, SIZE - 1 do
        for x = 0, SIZE - 1 do
            if board[y][x] then alive = alive + 1 end
        end
    end
end
print(alive)
