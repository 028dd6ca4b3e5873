/*
 * Rectangle arithmetic on a corner and a size, where a width or height of zero or less means that
 * nothing is covered.
 */
#pragma once

#include <algorithm>

namespace qeld::engine {

// Whole pixels or texels, from the bottom left corner (x, y).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle must not count with its corner, or one at (0, 0) would stretch the result
    // to the origin.
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() ? b : a;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// Rectangles that lie apart give a negative size, which IsEmpty catches: x 0 with width 4 and x 6
// with width 2 give x 6 and width -2.
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    return {x, y, std::min(a.x + a.width, b.x + b.width) - x, std::min(a.y + a.height, b.y + b.height) - y};
}

} // namespace qeld::engine
