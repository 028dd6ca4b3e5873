/*
 * Calculates text bands as plain rectangles and keeps no state; only Subtract changes what it is
 * given.
 */
#include "ui/input/pointer_beam.h"

#include <algorithm>
#include <limits>

namespace qeld::PointerBeam {

using engine::Rect;

std::optional<TextSpan> TryTextSpan(std::span<const Character> line) {
    // Starts inside out, so the first visible character sets both edges and a line without one
    // yields none.
    TextSpan span{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const Character& character : line) {
        if (character.visible)
            span = {std::min(span.left, character.left), std::max(span.right, character.right)};
    }
    return span.right > span.left ? std::optional(span) : std::nullopt;
}

std::optional<Rect> TryClip(const Rect& band, const Rect& clip) {
    return band.Overlaps(clip) ? std::optional(band.Intersection(clip)) : std::nullopt;
}

void Subtract(std::vector<Rect>& bands, size_t first, const Rect& hole) {
    // Going backwards keeps the indexes still to come valid when a band is erased or a remainder
    // is appended.
    for (size_t i = bands.size(); i-- > first;) {
        const Rect band = bands[i];
        if (!band.Overlaps(hole))
            continue;
        // A band from 0 to 100 with a hole from 30 to 60 shrinks to 0 to 30, and 60 to 100 is
        // appended.
        if (hole.min.x > band.min.x)
            bands[i].max.x = hole.min.x;
        else
            bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(i));
        if (hole.max.x < band.max.x)
            bands.push_back({{hole.max.x, band.min.y}, band.max});
    }
}

Rect Fraction(const Rect& screenRect, engine::Vec2 screenSize) {
    // On a screen 1000 high, a top edge at 900 lies 100 below the top, which gives 0.1.
    const engine::Vec2 upperLeft(screenRect.min.x, screenSize.y - screenRect.max.y);
    return Rect::FromSize(upperLeft / screenSize, screenRect.Size() / screenSize);
}

} // namespace qeld::PointerBeam
