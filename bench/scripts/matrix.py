def make_matrix(size, seed):
    rows = []
    for i in range(size):
        row = []
        for j in range(size):
            seed = (seed * 75 + 74) % 65537
            row.append(seed % 19 - 9)
        rows.append(row)
    return rows

def multiply(a, b):
    size = len(a)
    product = []
    for i in range(size):
        row = a[i]
        result = []
        for j in range(size):
            total = 0
            for k in range(size):
                total += row[k] * b[k][j]
            result.append(total % 10007)
        product.append(result)
    return product

def transposed(a):
    columns = []
    for j in range(len(a[0])):
        column = []
        for row in a:
            column.append(row[j])
        columns.append(column)
    return columns

def main():
    a = make_matrix(64, 1)
    b = make_matrix(64, 2)
    for round in range(24):
        a = multiply(a, transposed(b))
    checksum = 0
    for row in a:
        for value in row:
            checksum = (checksum * 31 + value) % 999983
    quick_print(checksum)

main()
