/*
 * Answers questions about a key from two sources: the token table and the order of EKeyboardKey's
 * values. Letters, digits and symbols become text by arithmetic on those values, and most class
 * tests are range checks, so reordering the enum changes their answers. Parsing leads from a token
 * to a key; the display, input, colour and long-press functions start from a key and build on the
 * class tests or on a switch. Nothing here keeps mutable state.
 */
#include "keyboard/layout/keyboard_keys.h"

#include <array>
#include <cctype>
#include <utility>

namespace qeld::KeyboardKeyUtil {
namespace {

using enum EKeyboardKey;

int ValueOf(EKeyboardKey key) {
    return static_cast<int>(key);
}

struct Token {
    std::string_view text;
    EKeyboardKey key;
};

// Every token but the single letters.
constexpr std::array<Token, 43> TOKENS{{
    {"0", Zero},
    {"1", One},
    {"2", Two},
    {"3", Three},
    {"4", Four},
    {"5", Five},
    {"6", Six},
    {"7", Seven},
    {"8", Eight},
    {"9", Nine},
    {"()", Parenthesis},
    {"parentheses", Parenthesis},
    {"[]", Brackets},
    {"brackets", Brackets},
    {"{}", Braces},
    {"braces", Braces},
    {"shift", Shift},
    {"space", Space},
    {"return", Return},
    {"back", Delete},
    {"tab", Tab},
    {".", Period},
    {",", Comma},
    {":", Colon},
    {"+", Plus},
    {"-", Minus},
    {"*", Asterisk},
    {"/", Slash},
    {"%", Percent},
    {"'", SingleQuote},
    {"\"", DoubleQuote},
    {"!", Exclamation},
    {"?", Question},
    {"#", Hashtag},
    {"=", EqualSign},
    {"<", LeftAngleBracket},
    {">", RightAngleBracket},
    {"_", Underscore},
    {"undo", Undo},
    {"redo", Redo},
    {"comment", Comment},
    {"copy", Copy},
    {"paste", Paste},
}};

// The labels of the symbol keys, from Period on; each types its label.
constexpr std::u16string_view SYMBOLS = u".,:+-*/%'\"!?#=<>_";

// Index 1 holds the complete pair in each of these lists, to match the default index of
// LongPressOptions. The arrays have static storage, so the spans handed out over them stay valid.
constexpr std::array<std::u16string_view, 3> PARENTHESIS_CHOICES{u"(", u"()", u")"};
constexpr std::array<std::u16string_view, 3> BRACKET_CHOICES{u"[", u"[]", u"]"};
constexpr std::array<std::u16string_view, 3> BRACE_CHOICES{u"{", u"{}", u"}"};
constexpr std::array<std::u16string_view, 2> QUOTE_CHOICES{u"\"", u"\"\""};

std::string Trimmed(std::string_view token) {
    // The character functions are undefined for negative values, which a plain char may hold for a
    // byte above 127, hence the casts.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!token.empty() && blank(token.front()))
        token.remove_prefix(1);
    while (!token.empty() && blank(token.back()))
        token.remove_suffix(1);
    std::string lower(token);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool Between(EKeyboardKey key, EKeyboardKey first, EKeyboardKey last) {
    return ValueOf(key) >= ValueOf(first) && ValueOf(key) <= ValueOf(last);
}

} // namespace

std::optional<EKeyboardKey> TryParseToken(std::string_view token) {
    const std::string lower = Trimmed(token);
    // Relies on A being 0 and the letters being in order: "c" gives 2, which is C. Longer words
    // such as "copy" go on to the table.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return static_cast<EKeyboardKey>(lower[0] - 'a');
    for (const Token& entry : TOKENS) {
        if (entry.text == lower)
            return entry.key;
    }
    return std::nullopt;
}

std::u16string ToDisplayString(EKeyboardKey key, bool uppercaseLetters) {
    if (IsLetter(key))
        return std::u16string(1, static_cast<char16_t>((uppercaseLetters ? u'A' : u'a') + ValueOf(key)));
    if (Between(key, Zero, Nine))
        return std::u16string(1, static_cast<char16_t>(u'0' + ValueOf(key) - ValueOf(Zero)));
    // SYMBOLS must keep the enum's order from Period to Underscore: Plus comes 3 after Period, and
    // SYMBOLS[3] is "+".
    if (IsSymbol(key))
        return std::u16string(1, SYMBOLS[ValueOf(key) - ValueOf(Period)]);
    switch (key) {
    case Parenthesis: return u"()";
    case Brackets: return u"[]";
    case Braces: return u"{}";
    case Shift: return std::u16string(1, SHIFT_INACTIVE_SYMBOL);
    case Space: return {};
    case Return: return std::u16string(1, RETURN_SYMBOL);
    case Delete: return std::u16string(1, DELETE_SYMBOL);
    case Tab: return std::u16string(1, TAB_SYMBOL);
    case Undo: return u"undo";
    case Redo: return u"redo";
    // Looks the same as Hashtag but is no symbol, so ToInputString gives none for it, while
    // Hashtag types "#".
    case Comment: return u"#";
    case Copy: return u"copy";
    case Paste: return u"paste";
    // Every named key has returned by now; a value outside the enum shows as its number, so 66
    // gives "66".
    default: {
        const std::string number = std::to_string(ValueOf(key));
        return std::u16string(number.begin(), number.end());
    }
    }
}

std::optional<std::u16string> ToInputString(EKeyboardKey key, bool uppercase) {
    // The label is also the typed text for these keys alone. Space has an empty label and Return
    // an icon, so both are spelt out below.
    if (IsAlphanumeric(key) || IsSymbol(key))
        return ToDisplayString(key, uppercase);
    if (key == Space)
        return u" ";
    if (key == Return)
        return u"\n";
    return std::nullopt;
}

EKeyColorClass GetColorClass(EKeyboardKey key) {
    if (IsLetter(key) || key == Space)
        return EKeyColorClass::Primary;
    // Letters have already returned, so IsAlphanumeric adds just the digits here. Wraps and
    // symbols are left for Tertiary.
    if (IsAlphanumeric(key) || IsSpecial(key) || IsCommand(key))
        return EKeyColorClass::Secondary;
    return EKeyColorClass::Tertiary;
}

bool IsLetter(EKeyboardKey key) {
    return Between(key, A, Z);
}

bool IsAlphanumeric(EKeyboardKey key) {
    return Between(key, A, Nine);
}

bool IsWrap(EKeyboardKey key) {
    return Between(key, Parenthesis, Braces);
}

bool IsSpecial(EKeyboardKey key) {
    return key == Shift || key == Return || key == Delete || key == Tab;
}

bool IsSymbol(EKeyboardKey key) {
    return Between(key, Period, Underscore);
}

bool IsCommand(EKeyboardKey key) {
    return Between(key, Undo, Paste);
}

bool IsWordKey(EKeyboardKey key) {
    // A list and not the range of IsCommand, because Comment is labelled with a sign. LabelTextKey
    // must name the same four keys.
    return key == Undo || key == Redo || key == Copy || key == Paste;
}

std::optional<std::string_view> LabelTextKey(EKeyboardKey key) {
    switch (key) {
    case Undo: return "keyboard_key_undo";
    case Redo: return "keyboard_key_redo";
    case Copy: return "keyboard_key_copy";
    case Paste: return "keyboard_key_paste";
    default: return std::nullopt;
    }
}

std::optional<LongPressOptions> TryGetLongPressOptions(EKeyboardKey key) {
    switch (key) {
    case Parenthesis: return LongPressOptions{PARENTHESIS_CHOICES};
    case Brackets: return LongPressOptions{BRACKET_CHOICES};
    case Braces: return LongPressOptions{BRACE_CHOICES};
    case DoubleQuote: return LongPressOptions{QUOTE_CHOICES};
    default: return std::nullopt;
    }
}

} // namespace qeld::KeyboardKeyUtil
