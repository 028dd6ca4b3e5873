// Values and messages as text.
#pragma once

#include "script/values/value.h"

#include <string_view>

namespace qeld {

// What fills a placeholder of a message: a value as it prints inside a list (cut when it is very
// long), or a name or operator as it stands.
struct MessageArgument {
    MessageArgument(const Value& value);
    MessageArgument(const PyAsset* asset) : MessageArgument(Value::Asset(asset)) {}
    MessageArgument(double number) : MessageArgument(Value::Number(number)) {}
    MessageArgument(std::u16string name) : text(std::move(name)) {}
    MessageArgument(std::string_view name);
    MessageArgument(const std::string& name) : MessageArgument(std::string_view(name)) {}

    std::u16string text;
};

namespace CodeUtilities {

// The value as the language prints it; as a sequence element a string has quotes. Fails with
// "error_sequence_too_large" when the text would pass SIZE_LIMIT.
std::u16string ToNiceString(const Value& value, bool isSequenceElement = false);

// The same for tooltips and messages: it never fails, and ends a long text early with "...".
std::u16string ToShortString(const Value& value, bool isSequenceElement = false);

// At most two decimals, never an exponent.
std::u16string FormatNumber(double number);

// The key's text with the arguments set as code.
std::u16string LocalizeAndFormat(std::string_view key, std::initializer_list<MessageArgument> arguments);

// "golden_cactus_hat" becomes "Golden_Cactus_Hat".
std::string ToUpperSnake(std::string_view name);

} // namespace CodeUtilities
} // namespace qeld
