/*
 * Decides, unit by unit, what may enter a text of a given content type. The rules keep no state:
 * they see the text as it stands and the place of insertion.
 */
#include "editor/field/content_type.h"

#include "editor/text_scan.h"
#include "engine/base/text/unicode.h"

namespace qeld {
namespace {

constexpr std::u16string_view EMAIL_SPECIAL_CHARACTERS = u"!#$%&'*+-/=?^_`{|}~";

bool Holds(std::u16string_view text, char16_t unit) {
    return text.find(unit) != text.npos;
}

bool IsAsciiAlphanumeric(char16_t unit) {
    return unit < 0x80 && engine::IsLetterOrDigit(unit);
}

bool FitsInteger(std::u16string_view text, int index, char16_t unit) {
    // Nothing goes in front of a minus: at index 0 of "-5" both a digit and another minus are
    // refused.
    const bool beforeSign = index == 0 && text.starts_with(u'-');
    return !beforeSign && (engine::IsAsciiDigit(unit) || (unit == u'-' && index == 0));
}

bool FitsEmailAddress(std::u16string_view text, int index, char16_t unit) {
    // No two dots may touch, whichever side the new one comes in on.
    if (unit == u'.')
        return UnitAt(text, index - 1) != unit && UnitAt(text, index) != unit;
    return unit == u'@' ? !Holds(text, unit)
                        : IsAsciiAlphanumeric(unit) || Holds(EMAIL_SPECIAL_CHARACTERS, unit);
}

// Words begin with a capital, and single spaces, hyphens or apostrophes part them.
char16_t NameUnit(std::u16string_view text, int index, char16_t unit) {
    // After "Mary" a space is kept, and the "a" typed next becomes "A".
    const bool inWord = engine::IsLetter(UnitAt(text, index - 1));
    if (engine::IsLetter(unit))
        return inWord ? unit : static_cast<char16_t>(engine::ToUpper(unit));
    return inWord && Holds(u" -'", unit) && UnitAt(text, index) != unit ? unit : 0;
}

} // namespace

char16_t ValidateUnit(ContentType type, std::u16string_view text, int index, char16_t unit) {
    const auto when = [unit](bool fits) { return fits ? unit : u'\0'; };
    switch (type) {
    case ContentType::IntegerNumber: return when(FitsInteger(text, index, unit));
    case ContentType::DecimalNumber:
        // The first dot is tested as if it were a digit: "12" takes one, "1.2" does not, nor does
        // "-5" at index 0.
        return when(FitsInteger(text, index, unit == u'.' && !Holds(text, unit) ? u'0' : unit));
    case ContentType::Alphanumeric: return when(IsAsciiAlphanumeric(unit));
    case ContentType::Name: return NameUnit(text, index, unit);
    case ContentType::EmailAddress: return when(FitsEmailAddress(text, index, unit));
    case ContentType::Pin: return when(engine::IsAsciiDigit(unit));
    case ContentType::Standard:
    case ContentType::Password: break;
    }
    return unit;
}

} // namespace qeld
