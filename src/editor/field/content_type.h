#pragma once

#include <string_view>

namespace qeld {

// What a field accepts when text is typed or pasted into it.
enum class ContentType {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
};

// Whether the text is shown as asterisks and cannot be copied.
constexpr bool IsSecret(ContentType type) {
    return type == ContentType::Password || type == ContentType::Pin;
}

// The unit to insert at `index` of the text in place of the one offered; 0 rejects it.
char16_t ValidateUnit(ContentType type, std::u16string_view text, int index, char16_t unit);

} // namespace qeld
