SIZE = 40
AROUND = [(-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 1), (1, -1), (1, 0), (1, 1)]

def next_board(board):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            count = 0
            for dx, dy in AROUND:
                if 0 <= x + dx < SIZE and board[(y + dy) % SIZE][x + dx]:
                    count += 1
            row.append(count == 3 or (board[y][x] and count in [2, 3]))
        rows.append(row)
    return rows

def main():
    board = []
    for y in range(SIZE):
        board.append([])
        for x in range(SIZE):
            board[-1].append((x * x + y * 7) % 5 < 2)
    alive = 0
    for generation in range(400):
        board = next_board(board)
        for row in board:
            for cell in row:
                if cell:
                    alive += 1
    quick_print(alive)

main()
