#include "cloudsave/envelope/flat_json.h"

#include "engine/base/text/unicode.h"

#include <fmt/format.h>

namespace qeld::cloudsave::flat_json {
namespace {

constexpr std::size_t ESCAPE_DIGITS = 4;
constexpr char32_t REPLACEMENT = 0xFFFD;

class Reader {
public:
    explicit Reader(std::u16string_view text) : text(text) {}

    std::map<std::string, std::string, std::less<>> Object() {
        std::map<std::string, std::string, std::less<>> members;
        SkipWhiteSpace();
        Expect(u'{');
        SkipWhiteSpace();
        if (Peek() == u'}')
            return members;
        while (true) {
            Expect(u'"', false);
            std::string name = String();
            SkipWhiteSpace();
            Expect(u':');
            SkipWhiteSpace();
            members.insert_or_assign(std::move(name), Value());
            SkipWhiteSpace();
            if (at == text.size())
                throw FormatError("The object ends before its closing brace.");
            if (text[at] != u',') {
                Expect(u'}');
                return members;
            }
            ++at;
            SkipWhiteSpace();
        }
    }

private:
    std::optional<char16_t> Peek() const { return at < text.size() ? std::optional(text[at]) : std::nullopt; }

    void SkipWhiteSpace() {
        while (at < text.size() && engine::IsWhiteSpace(text[at]))
            ++at;
    }

    // Leaves a string's opening quote in place when `consume` is false.
    void Expect(char16_t wanted, bool consume = true) {
        if (Peek() != wanted)
            throw FormatError(fmt::format("A '{}' was expected at position {}.", char(wanted), at));
        if (consume)
            ++at;
    }

    std::string Value() {
        if (at == text.size())
            throw FormatError("A value is missing.");
        if (text[at] == u'"')
            return String();
        const std::size_t start = at;
        while (at < text.size() && text[at] != u',' && text[at] != u'}' && !engine::IsWhiteSpace(text[at]))
            ++at;
        return engine::ToUtf8(text.substr(start, at - start));
    }

    // Positioned on the opening quote.
    std::string String() {
        std::u16string value;
        ++at;
        while (true) {
            if (at == text.size())
                throw FormatError("A string never ends.");
            const char16_t c = text[at++];
            if (c == u'"')
                return engine::ToUtf8(WithoutLoneSurrogates(value));
            if (c != u'\\') {
                value += c;
                continue;
            }
            if (at == text.size())
                throw FormatError("A string never ends.");
            value += Escape(text[at++]);
        }
    }

    char16_t Escape(char16_t kind) {
        switch (kind) {
        case u'"':
        case u'/':
        case u'\\': return kind;
        case u'b': return u'\b';
        case u'f': return u'\f';
        case u'n': return u'\n';
        case u'r': return u'\r';
        case u't': return u'\t';
        case u'u': return CodeUnit();
        default: break;
        }
        std::u16string shown(1, kind);
        throw FormatError(
            fmt::format("The escape sequence '\\{}' is not one this reader knows.", engine::ToUtf8(shown)));
    }

    char16_t CodeUnit() {
        if (text.size() - at < ESCAPE_DIGITS)
            throw FormatError("An escape sequence is cut short.");
        char16_t unit = 0;
        for (std::size_t i = 0; i < ESCAPE_DIGITS; ++i) {
            const char16_t digit = text[at++];
            const int value = digit >= u'0' && digit <= u'9'   ? digit - u'0'
                              : digit >= u'a' && digit <= u'f' ? digit - u'a' + 10
                              : digit >= u'A' && digit <= u'F' ? digit - u'A' + 10
                                                               : -1;
            if (value < 0)
                throw FormatError("The input string was not in a correct format.");
            unit = static_cast<char16_t>(unit * 16 + value);
        }
        return unit;
    }

    // A high and a low escape join into one character; a lone half cannot be written as UTF-8.
    static std::u16string WithoutLoneSurrogates(const std::u16string& units) {
        std::u16string clean;
        clean.reserve(units.size());
        for (std::size_t i = 0; i < units.size(); ++i) {
            const char16_t unit = units[i];
            if (engine::IsHighSurrogate(unit) && i + 1 < units.size() &&
                engine::IsLowSurrogate(units[i + 1])) {
                clean += unit;
                clean += units[++i];
            } else {
                clean += engine::IsHighSurrogate(unit) || engine::IsLowSurrogate(unit) ? char16_t(REPLACEMENT)
                                                                                       : unit;
            }
        }
        return clean;
    }

    std::u16string_view text;
    std::size_t at = 0;
};

} // namespace

std::map<std::string, std::string, std::less<>> Parse(std::u16string_view json) {
    return Reader(json).Object();
}

} // namespace qeld::cloudsave::flat_json
