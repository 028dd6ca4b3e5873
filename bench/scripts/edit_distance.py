def make_words(count, length, seed):
    letters = "acgt"
    words = []
    for w in range(count):
        word = ""
        for i in range(length + w % 7):
            seed = (seed * 75 + 74) % 65537
            word += letters[seed % 4]
        words.append(word)
    return words

# The fewest insertions, deletions and substitutions that turn one word into the other, a row at a time.
def distance(a, b):
    previous = list(range(len(b) + 1))
    for i in range(len(a)):
        current = [i + 1]
        letter = a[i]
        for j in range(len(b)):
            cost = previous[j]
            if letter != b[j]:
                cost += 1
            deletion = previous[j + 1] + 1
            if deletion < cost:
                cost = deletion
            insertion = current[j] + 1
            if insertion < cost:
                cost = insertion
            current.append(cost)
        previous = current
    return previous[len(b)]

def main():
    words = make_words(36, 70, 1)
    checksum = 0
    for first in range(len(words)):
        for second in range(first + 1, len(words)):
            checksum = (checksum * 31 + distance(words[first], words[second])) % 999983
    quick_print(checksum)

main()
