NAMES = {"0": "zero", "1": "one", "2": "two", "3": "three", "4": "four", "5": "five", "6": "six",
         "7": "seven", "8": "eight", "9": "nine"}

def spell(number):
    text = ""
    for digit in str(number):
        if text != "":
            text = text + "-"
        text = text + NAMES[digit]
    return text

def main():
    longest = ""
    letters = 0
    dashes = 0
    for number in range(120000):
        text = spell(number * 7 % 100003)
        if len(text) > len(longest) or (len(text) == len(longest) and text < longest):
            longest = text
        letters += len(text)
        line = ""
        for i in range(len(text)):
            if text[i] == "-":
                dashes += 1
            else:
                line += text[i]
        if line[:3] == "one":
            letters -= 1
    quick_print(longest, letters, dashes)

main()
