#pragma once

#include "script/values/execute_exception.h"

namespace qeld {

// A mistake found before the program runs. It always has a span.
class ParseException : public ScriptError {
public:
    using ScriptError::ScriptError;

    explicit ParseException(ScriptError error) : ScriptError(std::move(error)) {}
};

} // namespace qeld
