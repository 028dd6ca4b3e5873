/*
 * Counts clicks in a series and finds the line or the fenced code around an index. Nothing is
 * stored here: the caller keeps the last count, time and position and passes them in again. Spans
 * are offsets into the text that was given, even after FencedCodeAt has trimmed tags and line
 * breaks from both ends.
 */
#include "editor/field/text_clicks.h"

#include "core/text_scan.h"
#include "editor/markup/code_markup.h"

namespace qeld::TextClicks {
namespace {

constexpr float TOUCH_SLOP_INCHES = 0.3f;
constexpr float FALLBACK_DPI = 160;

bool IsLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r';
}

// The length of the tag that `text` begins with, or 0.
int LeadingTag(std::u16string_view text) {
    if (!text.starts_with(u'<'))
        return 0;
    // "<b>" gives 3, "</b>" 4 and "<color=red>" 11. A missing name or closing bracket gives 0, so
    // a plain "<" in code is not taken for a tag.
    const int nameStart = text.starts_with(u"</") ? 2 : 1;
    int end = SkipRight(text, nameStart, [](char16_t c) { return (c >= u'a' && c <= u'z') || c == u'-'; });
    if (end == nameStart)
        return 0;
    if (UnitAt(text, end) == u'=')
        end = SkipRight(text, end, [](char16_t c) { return c != u'<' && c != u'>'; });
    return UnitAt(text, end) == u'>' ? end + 1 : 0;
}

int TrailingTag(std::u16string_view text) {
    const std::size_t start = text.rfind(u'<');
    const std::u16string_view tail = start == text.npos ? u"" : text.substr(start);
    // The last "<" must begin a tag that reaches the end: "x<b>" gives 3, "x<b>y" gives 0.
    return LeadingTag(tail) == LengthOf(tail) ? LengthOf(tail) : 0;
}

} // namespace

float TouchMaxDistance(float dpi) {
    // An unknown density gives 160 * 0.3 = 48 pixels.
    return (dpi > 0 ? dpi : FALLBACK_DPI) * TOUCH_SLOP_INCHES;
}

int Count(int lastCount, double lastTime, double time, double interval, int maxCount) {
    // With an interval of 0.4, a click 0.3 after the last one continues the series and one 0.5
    // after it starts again at 1. At the maximum the count stays there.
    return time >= lastTime + interval || lastCount <= 0 ? 1 : std::min(lastCount + 1, maxCount);
}

int Count(int lastCount, double lastTime, engine::Vec2 lastPosition, double time, engine::Vec2 position,
          double interval, float maxDistance, int maxCount) {
    return glm::distance(position, lastPosition) > maxDistance
               ? 1
               : Count(lastCount, lastTime, time, interval, maxCount);
}

TextSpan LineAt(std::u16string_view text, int index) {
    TextSpan line = TextSpan::Between(LineStart(text, index), LineEnd(text, index));
    if (line.Of(text).ends_with(u'\r'))
        --line.length;
    return line;
}

std::optional<TextSpan> FencedCodeAt(std::u16string_view text, int index) {
    const std::size_t open = index >= 0 && index < LengthOf(text) ? text.rfind(CODE_OPEN, index) : text.npos;
    if (open == text.npos)
        return std::nullopt;
    const std::size_t start = open + CODE_OPEN.size();
    const std::size_t close = text.find(CODE_CLOSE, start);
    std::u16string_view code = text.substr(start, close - start);
    // The nearest opening mark may belong to a block that ends before the index. Code without a
    // line break is not treated as a block either.
    if (close == text.npos || close <= static_cast<std::size_t>(index) || code.find(u'\n') == code.npos)
        return std::nullopt;

    // Tags and line breaks can alternate at the ends, so they are removed one at a time until
    // neither is found.
    while (const int length = IsLineBreak(UnitAt(code, 0)) ? 1 : LeadingTag(code))
        code.remove_prefix(length);
    while (const int length = IsLineBreak(UnitAt(code, LengthOf(code) - 1)) ? 1 : TrailingTag(code))
        code.remove_suffix(length);
    // The trimmed view still points into the text, so the difference of the pointers is its start.
    return TextSpan{static_cast<int>(code.data() - text.data()), LengthOf(code)};
}

} // namespace qeld::TextClicks
