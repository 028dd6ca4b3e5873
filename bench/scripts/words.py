def word_for(number):
    word = ""
    while number > 0:
        word += "abcdefgh"[number % 8]
        number //= 8
    return word

def main():
    counts = {}
    vowels = 0
    for i in range(500000):
        word = word_for(i * 7919 % 30011)
        if word in counts:
            counts[word] += 1
        else:
            counts[word] = 1
        for letter in word:
            if letter == "a" or letter == "e":
                vowels += 1
        vowels += len(str(i))
    quick_print(len(counts), vowels)

main()
