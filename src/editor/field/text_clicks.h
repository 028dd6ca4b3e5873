// Counting clicks and taps, and the ranges that a series of them selects.
#pragma once

#include "core/text_span.h"
#include "engine/base/math/math.h"

#include <optional>

namespace qeld::TextClicks {

inline constexpr int MAX_COUNT = 4;
// Taps closer in time than this, in seconds, belong to one series.
inline constexpr double TOUCH_INTERVAL = 0.4;

// How many pixels apart the taps of one series may be. A density of 0 means unknown.
float TouchMaxDistance(float dpi);

// The number of this click in its series.
int Count(int lastCount, double lastTime, double time, double interval, int maxCount);
int Count(int lastCount, double lastTime, engine::Vec2 lastPosition, double time, engine::Vec2 position,
          double interval, float maxDistance, int maxCount);

// The line around an index, without its line break.
TextSpan LineAt(std::u16string_view text, int index);

// The code of the fenced block around an index of a page's markup, without the tags and line breaks at its
// ends.
std::optional<TextSpan> FencedCodeAt(std::u16string_view text, int index);

} // namespace qeld::TextClicks
