#pragma once

#include "engine/base/math/math.h"

namespace qeld {

// Where the completion list goes: under the line of the `anchor` character, or above it when only that has
// room, and otherwise cut down on the roomier side to no less than one row. It stays inside `room`.
// Everything is in screen pixels.
engine::Rect PlaceCompletionList(const engine::Rect& anchor, engine::Vec2 wantedSize, float rowHeight,
                                 const engine::Rect& room);

} // namespace qeld
