/*
 * Describes a half-open range of text by start and length. A span may be stale or reach outside
 * the text, since Of clamps it before cutting.
 */
#pragma once

#include <algorithm>
#include <string_view>

namespace qeld {

// A run of UTF-16 units in a text. With no length it is a caret.
struct TextSpan {
    int start = 0;
    int length = 0;

    static TextSpan Between(int a, int b) { return {std::min(a, b), std::max(a, b) - std::min(a, b)}; }

    int End() const { return start + length; }
    bool IsEmpty() const { return length <= 0; }
    bool Contains(int index) const { return index >= start && index < End(); }

    TextSpan ClampedTo(std::u16string_view text) const {
        const int size = static_cast<int>(text.size());
        const int first = std::clamp(start, 0, size);
        // The room after the clamped start limits the length: in 10 units, start 8 with length 5
        // becomes 8 and 2, and start 12 becomes a caret at 10.
        return {first, std::clamp(length, 0, size - first)};
    }

    std::u16string_view Of(std::u16string_view text) const {
        const TextSpan inside = ClampedTo(text);
        return text.substr(inside.start, inside.length);
    }

    bool operator==(const TextSpan&) const = default;
};

} // namespace qeld
