#pragma once

namespace qeld {

// A stretch of a code file's text, in code units; the end is one past its last character.
struct SourceSpan {
    int start = -1;
    int end = -1;

    bool operator==(const SourceSpan&) const = default;
};

} // namespace qeld
