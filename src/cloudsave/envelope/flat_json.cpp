#include "cloudsave/envelope/flat_json.h"

#include "engine/base/text/unicode.h"

#include <fmt/format.h>

// The reader walks the UTF-8 bytes as they come and counts UTF-16 code units beside them, only so that a
// message can name its position as the format does.
namespace qeld::cloudsave::flat_json {
namespace {

constexpr std::size_t ESCAPE_DIGITS = 4;
constexpr char32_t FIRST_SUPPLEMENTARY = 0x10000;

std::size_t UnitsOf(char32_t codePoint) {
    return codePoint >= FIRST_SUPPLEMENTARY ? 2 : 1;
}

// The ASCII characters that IsWhiteSpace counts; others need their code point decoded.
constexpr bool IsAsciiWhiteSpace(char c) {
    return (c >= '\t' && c <= '\r') || c == ' ';
}

constexpr bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

int HexDigit(char32_t digit) {
    return digit >= '0' && digit <= '9'   ? static_cast<int>(digit - '0')
           : digit >= 'a' && digit <= 'f' ? static_cast<int>(digit - 'a' + 10)
           : digit >= 'A' && digit <= 'F' ? static_cast<int>(digit - 'A' + 10)
                                          : -1;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    Members Object() {
        Members members;
        // An envelope's header has about ten.
        members.reserve(12);
        SkipWhiteSpace();
        Expect('{');
        SkipWhiteSpace();
        if (Peek() == '}')
            return members;
        while (true) {
            Expect('"', false);
            std::string name = String();
            SkipWhiteSpace();
            Expect(':');
            SkipWhiteSpace();
            members.emplace_back(std::move(name), Value());
            SkipWhiteSpace();
            if (at == text.size())
                throw FormatError("The object ends before its closing brace.");
            if (text[at] != ',') {
                Expect('}');
                return members;
            }
            Next();
            SkipWhiteSpace();
        }
    }

private:
    // The next character's first byte; a multi-byte character never equals the ASCII a caller asks for.
    std::optional<char> Peek() const { return at < text.size() ? std::optional(text[at]) : std::nullopt; }

    char32_t Next() {
        if (at < text.size() && IsAscii(text[at])) {
            ++units;
            return static_cast<unsigned char>(text[at++]);
        }
        const char32_t codePoint = engine::NextCodePoint(text, at);
        units += UnitsOf(codePoint);
        return codePoint;
    }

    char32_t Following() const {
        std::size_t ahead = at;
        return engine::NextCodePoint(text, ahead);
    }

    void SkipWhiteSpace() {
        while (at < text.size()) {
            if (IsAscii(text[at]) ? !IsAsciiWhiteSpace(text[at]) : !engine::IsWhiteSpace(Following()))
                return;
            Next();
        }
    }

    // Takes the plain ASCII characters from here on that `stops` does not end, in one piece.
    template <class Stops>
    void TakeAsciiRun(std::string& value, Stops stops) {
        const std::size_t start = at;
        while (at < text.size() && IsAscii(text[at]) && !stops(text[at]))
            ++at;
        value.append(text.substr(start, at - start));
        units += at - start;
    }

    // Leaves a string's opening quote in place when `consume` is false.
    void Expect(char wanted, bool consume = true) {
        if (Peek() != wanted)
            throw FormatError(fmt::format("A '{}' was expected at position {}.", wanted, units));
        if (consume)
            Next();
    }

    std::string Value() {
        if (at == text.size())
            throw FormatError("A value is missing.");
        if (text[at] == '"')
            return String();
        std::string value;
        while (at < text.size() && text[at] != ',' && text[at] != '}') {
            TakeAsciiRun(value, [](char c) { return c == ',' || c == '}' || IsAsciiWhiteSpace(c); });
            if (at == text.size() || IsAscii(text[at]))
                break;
            const char32_t c = Following();
            if (engine::IsWhiteSpace(c))
                break;
            engine::AppendCodePoint(value, Next());
        }
        return value;
    }

    // Positioned on the opening quote. A high and a low escape join into one character; a lone half cannot
    // be written as UTF-8 and becomes U+FFFD.
    std::string String() {
        std::string value;
        char16_t pendingHigh = 0;
        const auto settle = [&] {
            if (std::exchange(pendingHigh, 0))
                engine::AppendCodePoint(value, engine::REPLACEMENT_CHARACTER);
        };
        Next();
        while (true) {
            if (!pendingHigh)
                TakeAsciiRun(value, [](char c) { return c == '"' || c == '\\'; });
            if (at == text.size())
                throw FormatError("A string never ends.");
            const char32_t c = Next();
            if (c == '"') {
                settle();
                return value;
            }
            if (c != '\\') {
                settle();
                engine::AppendCodePoint(value, c);
                continue;
            }
            if (at == text.size())
                throw FormatError("A string never ends.");
            const char32_t kind = Next();
            if (kind != 'u') {
                settle();
                engine::AppendCodePoint(value, Escape(kind));
                continue;
            }
            const char16_t unit = CodeUnit();
            if (pendingHigh && engine::IsLowSurrogate(unit)) {
                engine::AppendCodePoint(value, FIRST_SUPPLEMENTARY +
                                                   ((std::exchange(pendingHigh, 0) - 0xD800) << 10) +
                                                   (unit - 0xDC00));
                continue;
            }
            settle();
            if (engine::IsHighSurrogate(unit))
                pendingHigh = unit;
            else
                engine::AppendCodePoint(value,
                                        engine::IsLowSurrogate(unit) ? engine::REPLACEMENT_CHARACTER : unit);
        }
    }

    static char32_t Escape(char32_t kind) {
        switch (kind) {
        case '"':
        case '/':
        case '\\': return kind;
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: break;
        }
        // A character beyond the first plane shows as its first code unit would, which is no character.
        std::string shown;
        engine::AppendCodePoint(shown, kind >= FIRST_SUPPLEMENTARY ? engine::REPLACEMENT_CHARACTER : kind);
        throw FormatError(fmt::format("The escape sequence '\\{}' is not one this reader knows.", shown));
    }

    char16_t CodeUnit() {
        if (text.size() - at < ESCAPE_DIGITS || RemainingUnits() < ESCAPE_DIGITS)
            throw FormatError("An escape sequence is cut short.");
        char16_t unit = 0;
        for (std::size_t i = 0; i < ESCAPE_DIGITS; ++i) {
            const int value = HexDigit(Next());
            if (value < 0)
                throw FormatError("The input string was not in a correct format.");
            unit = static_cast<char16_t>(unit * 16 + value);
        }
        return unit;
    }

    // Whether at least four code units follow; plain ASCII answers at once.
    std::size_t RemainingUnits() const {
        std::size_t counted = 0;
        for (std::size_t ahead = at; ahead < text.size() && counted < ESCAPE_DIGITS;)
            counted += UnitsOf(engine::NextCodePoint(text, ahead));
        return counted;
    }

    std::string_view text;
    std::size_t at = 0;
    // The position of `at` in UTF-16 code units.
    std::size_t units = 0;
};

} // namespace

Members ParseInOrder(std::string_view json) {
    return Reader(json).Object();
}

std::map<std::string, std::string, std::less<>> Parse(std::string_view json) {
    std::map<std::string, std::string, std::less<>> members;
    for (auto& [name, value] : ParseInOrder(json))
        members.insert_or_assign(std::move(name), std::move(value));
    return members;
}

} // namespace qeld::cloudsave::flat_json
