/*
 * Builds the error in two steps: the message is localised and formatted first, then the bare
 * argument texts are kept beside it.
 */
#include "script/values/execute_exception.h"

namespace qeld {

// The key is copied on, not moved, because the same call also reads it for the message.
ScriptError::ScriptError(std::string errorKey, std::initializer_list<MessageArgument> messageArguments,
                         SourceSpan span)
    : ScriptError(Formatted{}, errorKey, CodeUtilities::LocalizeAndFormat(errorKey, messageArguments), span) {
    for (const MessageArgument& argument : messageArguments)
        arguments.push_back(argument.text);
}

ScriptError::ScriptError(Formatted, std::string key, std::u16string message, SourceSpan span)
    : key(std::move(key)), message(std::move(message)), startIndex(span.start), endIndex(span.end) {}

} // namespace qeld
