/*
 * Turns rows of keys and the measures of the screen into key rectangles, font sizes and a total
 * height. ComputeKeyboardGeometry drives it in a fixed order: paddings and gaps, the width of one
 * key unit, the natural width of each column, the fit of the columns to the content, and then the
 * keys of each segment. Segments with the same index in different rows form a column and share its
 * width. Sizing carries the pixel measures from step to step, and nothing is kept between calls.
 */
#include "keyboard/layout/key_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qeld {
namespace {

using KeyboardKeyUtil::IsCommand;
using KeyboardKeyUtil::IsLetter;
using KeyboardKeyUtil::IsSpecial;
using KeyboardKeyUtil::IsWordKey;
using KeyboardKeyUtil::IsWrap;

constexpr float MM_PER_INCH = 25.4f;
constexpr float INFINITE_UNITS = std::numeric_limits<float>::infinity();
// An overfull segment shrinks its keys to no less than this share of their width; past that they
// run over the segment's end.
constexpr float OVERFULL_FLOOR = 0.5f;
// Until the space bar is this many units wide, it takes a double share of the spare width.
constexpr float SPACE_EQUAL_THRESHOLD_UNITS = 5;
constexpr float SPACE_GROWTH_WEIGHT = 2;
constexpr float MAX_SQUISH_HEIGHT_FACTOR = 0.5f;
constexpr float MAX_SQUISHED_FONT_TO_KEY_HEIGHT = 0.7f;
// How far each staggered letter row is indented, in key units.
constexpr float STAGGER_OFFSETS[] = {0, 1.0f / 3, 5.0f / 6};

float Ceil(float value) {
    return std::ceil(value);
}

// Halves go to the even neighbour, as the placement rounds.
float RoundEven(float value) {
    return std::nearbyint(value);
}

// The index is also the number of keys before the first letter, which the stagger code relies on.
// It is -1 when there is no letter.
int FirstLetterIndex(const KeySegment& keys) {
    const auto found = std::find_if(keys.begin(), keys.end(), IsLetter);
    return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

float UnitsOf(std::span<const EKeyboardKey> keys) {
    float units = 0;
    for (const EKeyboardKey key : keys)
        units += KeyUnits::PreferredUnits(key);
    return units;
}

// Rows may have fewer segments than the widest row, so a missing column gives null.
const KeySegment* SegmentAt(const KeyRow& row, size_t column) {
    return column < row.size() ? &row[column] : nullptr;
}

// In pixels. The gaps, key height and fonts are percentages of metric. unit and keyHeight stay 0
// until ComputeKeyboardGeometry fills them in.
struct Sizing {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float contentWidth = 0;
    float metric = 0;
    float keyGap = 0;
    float rowGap = 0;
    float unit = 0;
    float keyHeight = 0;
};

Sizing Paddings(const KeyboardGeometryInput& in) {
    const LayoutSettings& s = in.settings;
    const float d = in.width;
    Sizing z;
    // The larger of a share of the width and a physical margin: 5 mm at 254 dpi is 50 pixels.
    z.bottom = std::max(Ceil(d * s.paddingBottomPercent / 100),
                        Ceil(in.bottomMarginMillimeters * in.dpi / MM_PER_INCH));
    z.left = z.right = Ceil(d * s.paddingHorizontalPercent / 100);
    if (in.addSafeAreaInsets && in.fitAroundNotch) {
        // The height is not known yet at this point, so the last one stands in, or 40% of the
        // screen before there is one. On a screen 2000 high that is 800, and a cutout starting at
        // 1900 is skipped because the keyboard does not reach it.
        const float reference = in.lastTotalHeight > 0 ? in.lastTotalHeight : 0.4f * in.screen.y;
        for (const engine::Rect& cutout : in.cutouts) {
            if (cutout.min.y >= reference)
                continue;
            if (cutout.Center().x < in.screen.x / 2)
                z.left = std::max(z.left, Ceil(cutout.max.x));
            else
                z.right = std::max(z.right, Ceil(in.screen.x - cutout.min.x));
        }
    } else if (in.addSafeAreaInsets) {
        z.left = std::max(z.left, Ceil(in.safeArea.min.x));
        z.right = std::max(z.right, Ceil(in.screen.x - in.safeArea.max.x));
    }
    z.top = Ceil(d * s.paddingTopPercent / 100);
    z.contentWidth = d - z.left - z.right;
    z.metric = s.MetricWidth(z.contentWidth, in.dpi);
    // Needs the left padding and metric from above: the wider the side padding, the less the keys
    // must rise to clear the rounded screen corner.
    if (in.addSafeAreaInsets && in.bottomCornerRadius > 0) {
        const float clearance =
            KeyUnits::CornerClearance(in.bottomCornerRadius, z.metric * s.cornerRadiusPercent / 100, z.left);
        z.bottom = std::max(z.bottom, Ceil(clearance));
    }
    z.keyGap = Ceil(z.metric * s.keyGapPercent / 100);
    z.rowGap = Ceil(z.metric * s.rowGapPercent / 100);
    return z;
}

// The tightest row decides. Ten letters in 1000 pixels with gaps of 10 give (1000 - 90) / 10 = 91.
// Rows with letters take precedence, so a crowded row without any does not narrow the letters; it
// is shrunk later instead.
float KeyUnit(const KeyboardGeometryInput& in, const Sizing& z) {
    if (in.settings.keyWidthPercent > 0)
        return z.metric * in.settings.keyWidthPercent / 100;
    float withLetter = INFINITE_UNITS;
    float any = INFINITE_UNITS;
    for (const KeyRow& row : in.rows) {
        KeySegment keys;
        for (const KeySegment& segment : row)
            keys.insert(keys.end(), segment.begin(), segment.end());
        if (keys.empty())
            continue;
        const float unit = (z.contentWidth - z.keyGap * static_cast<float>(keys.size() - 1)) / UnitsOf(keys);
        any = std::min(any, unit);
        if (std::any_of(keys.begin(), keys.end(), IsLetter))
            withLetter = std::min(withLetter, unit);
    }
    return withLetter < INFINITE_UNITS ? withLetter : any;
}

struct Columns {
    std::vector<float> widths;
    std::vector<bool> grows;
    // Per row and column, where its first letter starts when rows are staggered.
    std::vector<std::vector<std::optional<float>>> letterStarts;
};

Columns MeasureColumns(const KeyboardGeometryInput& in, const Sizing& z, size_t count) {
    const bool split = in.settings.splitLayout;
    Columns columns{std::vector<float>(count, 0), std::vector<bool>(count, false),
                    std::vector(in.rows.size(), std::vector<std::optional<float>>(count))};
    // Finds the smallest common shift that leaves room for the keys before each row's first
    // letter. With unit 90 and gap 10, three rows have offsets 0, 30 and 75; if the third begins
    // with a key of 1.5 units, it needs 145, so the shift is 70 and the letters start at 70, 100
    // and 145.
    for (size_t j = 0; j < count && in.settings.staggerLetterRows; ++j) {
        std::vector<std::pair<size_t, float>> staggered;
        float shift = 0;
        for (size_t r = 0; r < in.rows.size(); ++r) {
            const KeySegment* segment = SegmentAt(in.rows[r], j);
            const int first = segment ? FirstLetterIndex(*segment) : -1;
            if (first < 0)
                continue;
            // Counts the letter rows met so far in this column, so rows without letters use up no
            // step. A fourth row repeats the third's offset.
            const float offset = z.unit * STAGGER_OFFSETS[std::min<size_t>(staggered.size(), 2)];
            const float pre = z.keyGap * static_cast<float>(first) +
                              z.unit * UnitsOf(std::span(*segment).first(static_cast<size_t>(first)));
            shift = std::max(shift, pre - offset);
            staggered.emplace_back(r, offset);
        }
        for (const auto& [r, offset] : staggered)
            columns.letterStarts[r][j] = offset + shift;
    }
    for (size_t r = 0; r < in.rows.size(); ++r) {
        for (size_t j = 0; j < in.rows[r].size(); ++j) {
            const KeySegment& keys = in.rows[r][j];
            if (keys.empty())
                continue;
            const auto n = static_cast<float>(keys.size());
            float width = z.keyGap * (n - 1) + z.unit * UnitsOf(keys);
            // The start already covers the leading keys and their gaps, so only the rest is added.
            // In the example above, one leading key and seven letters make 145 + 60 + 630 = 835.
            if (const std::optional<float> start = columns.letterStarts[r][j]) {
                const auto first = static_cast<size_t>(FirstLetterIndex(keys));
                width = *start + z.keyGap * (n - 1 - static_cast<float>(first)) +
                        z.unit * UnitsOf(std::span(keys).subspan(first));
            }
            columns.widths[j] = std::max(columns.widths[j], width);
            for (const EKeyboardKey key : keys)
                columns.grows[j] = columns.grows[j] || KeyUnits::IsGrower(key, split);
        }
    }
    return columns;
}

// Scales the columns but not the gaps between them. Two columns of 1100 in all with a gap of 10
// fit 1000 by a factor of 990 / 1100 = 0.9.
void Shrink(std::vector<float>& widths, float contentWidth, float segmentGaps, float naturalTotal) {
    const float factor = (contentWidth - segmentGaps) / (naturalTotal - segmentGaps);
    for (float& width : widths)
        width *= factor;
}

// Widens or narrows the columns to the content, and says where the first starts and what lies between.
std::pair<float, float> FitColumns(const KeyboardGeometryInput& in, const Sizing& z, Columns& columns) {
    std::vector<float>& widths = columns.widths;
    const auto count = static_cast<float>(widths.size());
    const float segmentGaps = z.keyGap * (count - 1);
    float natural = segmentGaps;
    for (const float width : widths)
        natural += width;
    const float spare = z.contentWidth - natural;
    // A split layout keeps its column widths and puts the spare room between them: 200 spare over
    // three columns adds 100 to each of the two gaps. Two columns are required, as the division is
    // by count - 1.
    if (widths.size() >= 2 && in.settings.splitLayout) {
        if (spare < 0) {
            Shrink(widths, z.contentWidth, segmentGaps, natural);
            return {z.left, 0};
        }
        return {z.left, spare / (count - 1)};
    }
    // Keys of a set width are not stretched, so the whole block is centred instead.
    if (in.settings.keyWidthPercent > 0) {
        if (spare < 0)
            Shrink(widths, z.contentWidth, segmentGaps, natural);
        return {spare < 0 ? z.left : z.left + spare / 2, 0};
    }
    if (widths.size() == 1) {
        widths[0] = z.contentWidth;
    } else if (spare >= 0) {
        // Columns with a key that can grow share the spare width equally, or all columns do when
        // none has one. Spare 120 with two such columns among three gives them 60 each.
        const auto growing = static_cast<float>(std::count(columns.grows.begin(), columns.grows.end(), true));
        for (size_t j = 0; j < widths.size(); ++j) {
            if (growing == 0 || columns.grows[j])
                widths[j] += spare / (growing == 0 ? count : growing);
        }
    } else {
        Shrink(widths, z.contentWidth, segmentGaps, natural);
    }
    return {z.left, 0};
}

// alignment places a segment that does not fill its width: 0 is left, 0.5 centre and 1 right.
struct RowPlacement {
    float x = 0;
    float y = 0;
    float width = 0;
    std::optional<float> letterStart;
    float alignment = 0;
};

// Also moves at.x, so the caller must read it afterwards. keys must not be empty, since n - 1
// would wrap around.
std::vector<float> SegmentWidths(const KeyboardGeometryInput& in, const Sizing& z, const KeySegment& keys,
                                 RowPlacement& at) {
    const size_t n = keys.size();
    float avail = at.width - static_cast<float>(n - 1) * z.keyGap;
    std::vector<float> widths(n);
    std::vector<bool> fixed(n, false);
    if (at.letterStart) {
        const int first = FirstLetterIndex(keys);
        // A row that begins with a letter is indented by empty space, which is lost to its keys.
        if (first == 0) {
            at.x += *at.letterStart;
            avail -= *at.letterStart;
        } else if (first > 0) {
            // Leading keys fill the room up to the first letter, less one gap behind each, in
            // proportion to their units. They are fixed so that later growth cannot push the
            // letters out of their stagger.
            const auto pre = static_cast<size_t>(first);
            const float share = *at.letterStart - static_cast<float>(pre) * z.keyGap;
            const float preUnits = UnitsOf(std::span(keys).first(pre));
            for (size_t i = 0; i < pre; ++i) {
                widths[i] = share * KeyUnits::PreferredUnits(keys[i]) / preUnits;
                fixed[i] = true;
            }
        }
    }
    float sum = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!fixed[i])
            widths[i] = z.unit * KeyUnits::PreferredUnits(keys[i]);
        sum += widths[i];
    }
    // Shrinks all keys alike, the fixed ones too: 900 available for 1000 gives 0.9. An exact fit
    // gives 1.
    if (avail <= sum) {
        const float factor = std::max(avail / sum, OVERFULL_FLOOR);
        for (float& width : widths)
            width *= factor;
        return widths;
    }
    const bool split = in.settings.splitLayout;
    std::vector<float> caps(n);
    for (size_t i = 0; i < n; ++i) {
        fixed[i] = fixed[i] || !KeyUnits::IsGrower(keys[i], split);
        caps[i] = z.unit * KeyUnits::MaxUnits(keys[i], split, in.landscape);
    }
    const float spaceEqual = SPACE_EQUAL_THRESHOLD_UNITS * z.unit;
    float spare = avail - sum;
    // Hands out the spare width in rounds. Each step stops where a key meets its cap or the space
    // bar reaches its threshold, because the weights change there. The limit on rounds ends the
    // loop whatever rounding leaves over.
    for (size_t round = 0; round < 2 * n + 4 && spare > 0.001f; ++round) {
        std::vector<float> weights(n, 0);
        float total = 0;
        for (size_t i = 0; i < n; ++i) {
            if (fixed[i])
                continue;
            const bool slowSpace = keys[i] == EKeyboardKey::Space && widths[i] < spaceEqual;
            weights[i] = slowSpace ? SPACE_GROWTH_WEIGHT : 1;
            total += weights[i];
        }
        if (total <= 0)
            break;
        float step = spare;
        for (size_t i = 0; i < n; ++i) {
            if (fixed[i])
                continue;
            const float share = weights[i] / total;
            // A key gets its share of the step, so dividing its remaining room by the share gives
            // the step that just fills it: 30 pixels of room at a share of 1/3 allow a step of 90.
            if (std::isfinite(caps[i]))
                step = std::min(step, (caps[i] - widths[i]) / share);
            if (keys[i] == EKeyboardKey::Space && widths[i] < spaceEqual)
                step = std::min(step, (spaceEqual - widths[i]) / share);
        }
        for (size_t i = 0; i < n; ++i) {
            if (fixed[i])
                continue;
            widths[i] += step * weights[i] / total;
            // The tolerance catches a width that rounding left just under its cap, which would
            // otherwise cost further tiny rounds.
            if (std::isfinite(caps[i]) && widths[i] >= caps[i] - 0.0001f) {
                widths[i] = caps[i];
                fixed[i] = true;
            }
        }
        spare -= step;
    }
    float placed = 0;
    for (const float width : widths)
        placed += width;
    // Width is left over when no key can grow further. With 40 left and an alignment of 0.5, the
    // segment moves 20 to the right.
    at.x += std::max(0.0f, avail - placed) * at.alignment;
    return widths;
}

// at is a copy, so moving it does not disturb the caller's column position.
void PlaceSegment(const KeyboardGeometryInput& in, const Sizing& z, const KeySegment& keys, RowPlacement at,
                  std::vector<KeyPlacement>& out) {
    const std::vector<float> widths = SegmentWidths(in, z, keys, at);
    float x = at.x;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each rectangle takes half the gap on either side, so neighbours meet without a dead
        // strip. A key at 100, 91 wide with a gap of 10, spans 95 to 196, and the next, at 201,
        // begins at 196. Rounding the edges rather than the widths keeps errors from adding up
        // along the row.
        const float x0 = RoundEven(x - z.keyGap / 2);
        const float x1 = RoundEven(x + widths[i] + z.keyGap / 2);
        out.push_back({keys[i], x0, at.y - z.rowGap / 2, x1 - x0, z.keyHeight + z.rowGap});
        x += widths[i] + z.keyGap;
    }
}

} // namespace

namespace KeyUnits {

// These are relative widths: KeyUnit divides a row's width by their sum.
float PreferredUnits(EKeyboardKey key) {
    if (key == EKeyboardKey::Space)
        return 3;
    return IsSpecial(key) || IsCommand(key) ? 1.5f : 1;
}

bool IsGrower(EKeyboardKey key, bool split) {
    if (key == EKeyboardKey::Space || IsCommand(key))
        return true;
    return (IsSpecial(key) || IsWrap(key)) && !split;
}

// Infinity means no cap, which SegmentWidths tests for. The split case comes first, as it holds
// these keys to their preferred width and overrides the caps below.
float MaxUnits(EKeyboardKey key, bool split, bool landscape) {
    if (key == EKeyboardKey::Space || IsCommand(key))
        return INFINITE_UNITS;
    if (split && (IsSpecial(key) || IsWrap(key)))
        return PreferredUnits(key);
    if (IsWrap(key))
        return 1.5f;
    if (IsSpecial(key))
        return landscape ? 2.5f : 2;
    return 1;
}

// How far a key with corner radius r, kx from the side, must rise to stay inside a screen corner
// of radius R. The key's corner circle has to lie within the screen's, so their centres may be at
// most R - r apart. For R = 100, r = 20 and kx = 32, d is 48 and e is 80, giving 80 - 64 = 16.
float CornerClearance(float R, float r, float kx) {
    const float d = R - (r + kx);
    if (d <= 0)
        return 0;
    const float e = R - r;
    if (e <= 0)
        return R;
    return std::max(0.0f, e - std::sqrt(std::max(0.0f, e * e - d * d)));
}

} // namespace KeyUnits

std::optional<KeyboardGeometry> ComputeKeyboardGeometry(const KeyboardGeometryInput& in) {
    if (in.rows.empty())
        return std::nullopt;
    Sizing z = Paddings(in);
    if (z.contentWidth <= 0)
        return std::nullopt;
    z.unit = KeyUnit(in, z);
    // Written as a negation so that NaN is refused too. The unit is negative when the gaps alone
    // exceed the width.
    if (!(z.unit > 0))
        return std::nullopt;
    const LayoutSettings& s = in.settings;
    KeyboardGeometry g;
    const float fontPercent = s.LegendSizePercent(in.largeScreen);
    g.fontSize = g.keyFontSize = z.metric * fontPercent / 100;
    const float squish = std::clamp(in.squish, 0.0f, 1.0f);
    z.keyHeight = Ceil(z.metric * s.keyHeightPercent / 100 * (1 - MAX_SQUISH_HEIGHT_FACTOR * squish));
    if (squish > 0 && s.keyHeightPercent > 0) {
        // The font shrinks only once it no longer suits the lower key. With metric 1000, a font of
        // 4% and keys of 10%, full squish makes keys 50 high and the font min(40, 50 * 0.7) = 35.
        const float ratio = std::max(fontPercent / s.keyHeightPercent, MAX_SQUISHED_FONT_TO_KEY_HEIGHT);
        g.keyFontSize = std::min(g.fontSize, z.keyHeight * ratio);
    }
    g.wordKeyFontSize = g.keyFontSize * s.WordKeyFontScale(in.largeScreen);
    g.cornerRadius = z.metric * s.cornerRadiusPercent / 100;
    g.keyGap = z.keyGap;
    g.rowGap = z.rowGap;

    size_t count = 0;
    for (const KeyRow& row : in.rows)
        count = std::max(count, row.size());
    Columns columns = MeasureColumns(in, z, count);
    const auto [x0, extra] = FitColumns(in, z, columns);

    const float zone = in.width * in.screenEdgeZonePercent / 100;
    g.edgeZoneBottom = std::max(z.bottom, zone);
    g.edgeZoneLeft = std::max(z.left, zone);
    g.edgeZoneRight = std::max(z.right, zone);

    // Guards the division by count - 1 below. Three columns get the alignments 0, 0.5 and 1, so
    // the outer ones keep to the edges.
    const bool split = s.splitLayout && count >= 2;
    for (size_t r = 0; r < in.rows.size(); ++r) {
        const float y = z.top + static_cast<float>(r) * (z.keyHeight + z.rowGap);
        float x = x0;
        for (size_t j = 0; j < count; ++j) {
            const KeySegment* segment = SegmentAt(in.rows[r], j);
            if (segment && !segment->empty()) {
                const float alignment = split ? static_cast<float>(j) / static_cast<float>(count - 1) : 0;
                PlaceSegment(in, z, *segment,
                             {x, y, columns.widths[j], columns.letterStarts[r][j], alignment}, g.keys);
            }
            // Advances past a missing or empty segment as well, so that later columns stay lined
            // up across the rows.
            x += z.keyGap + columns.widths[j] + extra;
        }
    }
    const auto rows = static_cast<float>(in.rows.size());
    // Four rows of 100 with gaps of 10 and paddings of 8 and 20 make 458.
    g.totalHeight = z.bottom + z.top + z.keyHeight * rows + z.rowGap * (rows - 1);
    return g;
}

} // namespace qeld
