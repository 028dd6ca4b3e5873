#pragma once

#include "engine/base/math/math.h"

#include <optional>
#include <span>
#include <vector>

// The geometry of the bands of text over which a pointer takes the shape of a text cursor.
namespace qeld::PointerBeam {

struct Character {
    float left = 0;
    float right = 0;
    bool visible = false;
};

struct TextSpan {
    float left = 0;
    float right = 0;
};

// From the leftmost to the rightmost visible character; none when that has no width.
std::optional<TextSpan> TryTextSpan(std::span<const Character> line);

// None when the overlap has no area.
std::optional<engine::Rect> TryClip(const engine::Rect& band, const engine::Rect& clip);

// Cuts the hole out of the bands from index `first` on. A band that it touches loses its full height there.
void Subtract(std::vector<engine::Rect>& bands, size_t first, const engine::Rect& hole);

// The rectangle as fractions of the screen, with y measured from the top.
engine::Rect Fraction(const engine::Rect& screenRect, engine::Vec2 screenSize);

} // namespace qeld::PointerBeam
