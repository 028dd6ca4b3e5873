#pragma once

#include "script/values/operations/code_utilities.h"
#include "script/values/source_span.h"

#include <exception>
#include <vector>

namespace qeld {

// A mistake in the player's program. It holds texts only, so it may outlive the run and cross threads.
class ScriptError : public std::exception {
public:
    // The key is a localisation key; the arguments fill the placeholders of its text, shown as code.
    explicit ScriptError(std::string key, std::initializer_list<MessageArgument> arguments = {},
                         SourceSpan span = {});

    const char* what() const noexcept override { return key.c_str(); }

    std::string key;
    std::vector<std::u16string> arguments; // As printed.
    std::u16string message;                // Localised, formatted and marked up.
    int startIndex;
    int endIndex;

private:
    struct Formatted {};
    // Takes the formatted message. Its tag keeps it apart, so that a single text in braces always fills
    // a placeholder and is never taken for the whole message.
    ScriptError(Formatted, std::string key, std::u16string message, SourceSpan span);
};

// Raised while a program runs: `throw ExecuteException("error_key", {key});`. Without a span it is
// shown at the node that was executing.
class ExecuteException : public ScriptError {
public:
    using ScriptError::ScriptError;
};

} // namespace qeld
