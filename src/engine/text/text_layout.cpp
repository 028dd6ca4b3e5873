/*
 * Keeps a text as a list of shaped paragraphs and answers where its lines and characters lie, what
 * is under a point and which quads draw it. Setters record the change, and queries call `Update`,
 * which shapes, wraps and sums up whatever is out of date, so even const queries write to the
 * caches. An edit reshapes the paragraphs it touches and those whose open tags it changes.
 * `starts` holds what lies before each paragraph plus a final entry with the totals, and lookups
 * by character, line, source or depth are binary searches in it. The y axis points up, while
 * depths count downwards.
 */
#include "engine/text/text_layout.h"

#include "engine/text/glyph_atlas.h"
#include "engine/text/paragraph.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

namespace qeld::engine {
namespace {

// Infinity equals itself, so `Update` recognises an unwrapped layout as current like any other
// width.
constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
// In ems. The stroke lies at the foot of the line, below every descender and the underscore, so that
// `a_b` stays readable as a link.
constexpr float UNDERLINE_THICKNESS = 0.05f;
constexpr float UNDERLINE_BOTTOM = -0.29f - UNDERLINE_THICKNESS;
// Texts are compared a block at a time, which the C library does many times faster than a loop.
constexpr std::size_t COMPARE_BLOCK = 256;

std::size_t CommonPrefix(std::u16string_view a, std::u16string_view b) {
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t length = 0;
    // A block that differs, or that would pass the shorter text, is left to the second loop. With
    // 600 equal units, two blocks reach 512 and the loop finds the other 88.
    while (length + COMPARE_BLOCK <= limit &&
           std::memcmp(&a[length], &b[length], COMPARE_BLOCK * sizeof(char16_t)) == 0)
        length += COMPARE_BLOCK;
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

std::size_t CommonSuffix(std::u16string_view a, std::u16string_view b) {
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t length = 0;
    while (length + COMPARE_BLOCK <= limit &&
           std::memcmp(&a[a.size() - length - COMPARE_BLOCK], &b[b.size() - length - COMPARE_BLOCK],
                       COMPARE_BLOCK * sizeof(char16_t)) == 0)
        length += COMPARE_BLOCK;
    while (length < limit && a[a.size() - length - 1] == b[b.size() - length - 1])
        ++length;
    return length;
}

// 0 for left or top, 1 for right or bottom.
Vec2 AlignmentFactors(TextAlignment alignment) {
    const int index = static_cast<int>(alignment);
    // Relies on the alignments being numbered row by row from the top, three to a row from left to
    // right: 5 gives column 2 and row 1, so (1, 0.5).
    return Vec2(index % 3, index / 3) / 2.0f;
}

// The last line for which `field` is at most `value`.
std::size_t LineAt(const Paragraph& paragraph, auto Paragraph::Line::* field, auto value) {
    // The field must not decrease from line to line. With lines that start at 0, 12 and 30, the
    // value 12 finds the second one. Values before the first line give 0.
    const auto after = std::ranges::upper_bound(paragraph.lines, value, {}, field);
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - paragraph.lines.begin() - 1, 0));
}

Color Faded(Color color, float alpha) {
    return color.WithAlpha(color.a * alpha);
}

// Neighbours of one colour become one quad, so no seams show between them.
void AppendBand(std::vector<GlyphQuad>& quads, const Rect& rect, Color color, bool tagged) {
    constexpr float TOUCHING = 0.01f;
    if (!quads.empty()) {
        GlyphQuad& last = quads.back();
        // A negative character marks a band, so a glyph quad is not stretched by accident.
        if (last.character < 0 && last.color == color && last.tagged == tagged &&
            last.rect.min.y == rect.min.y && std::abs(last.rect.max.x - rect.min.x) < TOUCHING) {
            last.rect.max.x = rect.max.x;
            return;
        }
    }
    quads.push_back({rect, GlyphAtlas::SolidUv(), color, -1, tagged});
}

// Appends marks, glyphs and underlines in three passes, so that marks lie beneath the text when
// the quads are drawn in order. Separate passes also keep neighbouring bands next to each other in
// the list, which `AppendBand` needs to join them.
void AppendLine(std::vector<GlyphQuad>& quads, const Paragraph& paragraph, const Paragraph::Line& line,
                Vec2 origin, int firstCharacter, Color color) {
    for (int i = line.first; i < line.end; ++i) {
        const Paragraph::Character& character = paragraph.characters[i];
        if (const std::optional<Color>& mark = paragraph.StyleOf(i).mark) {
            // Takes the size of the line, not of the character, so that marks across mixed sizes
            // share an edge and can be joined.
            const Rect cell = Rect::FromSize(origin + Vec2(character.left, -line.size * FONT_DESCENT),
                                             {character.width, line.size * FONT_LINE_HEIGHT});
            AppendBand(quads, cell, Faded(*mark, color.a), true);
        }
    }

    // The alpha of the whole text also fades tagged colours: a tag's 0.5 in a text at 0.5 comes
    // out as 0.25.
    const auto inkOf = [&](const TextStyle& style) {
        return style.color ? Faded(*style.color, color.a) : color;
    };
    for (int i = line.first; i < line.end; ++i) {
        const Paragraph::Character& character = paragraph.characters[i];
        if (!character.visible)
            continue;
        const TextStyle& style = paragraph.StyleOf(i);
        const AtlasGlyph glyph = GlyphAtlas::Shared().Glyph(character.face, character.glyph.id);
        const Vec2 pen = origin + Vec2(character.left, 0) +
                         Vec2(character.glyph.offsetX, character.glyph.offsetY) * style.size;
        const Rect rect{pen + glyph.rect.min * style.size, pen + glyph.rect.max * style.size};
        quads.push_back({rect, glyph.uv, inkOf(style), firstCharacter + i, style.color.has_value()});
    }

    for (int i = line.first; i < line.end; ++i) {
        const Paragraph::Character& character = paragraph.characters[i];
        const TextStyle& style = paragraph.StyleOf(i);
        // Characters that begin at or beyond the line's measured width get no stroke.
        if (style.underline && character.left < line.width) {
            const Rect stroke = Rect::FromSize(origin + Vec2(character.left, UNDERLINE_BOTTOM * style.size),
                                               {character.width, UNDERLINE_THICKNESS * style.size});
            AppendBand(quads, stroke, inkOf(style), style.color.has_value());
        }
    }
}

} // namespace

// Defined here, where `Paragraph` is a complete type, because destroying the owned paragraphs
// requires that.
TextLayout::TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;
TextLayout::~TextLayout() = default;

// The last paragraph whose start is at most `value`. There must be one.
std::size_t TextLayout::ParagraphAt(auto Start::* field, auto value) const {
    // The final entry of `starts` is left out of the search since no paragraph belongs to it. With
    // starts at 0 and 10 and a total of 25, both 10 and 25 give paragraph 1, so a value past the
    // end lands in the last paragraph.
    const auto after = std::ranges::upper_bound(starts.begin(), starts.end() - 1, value, {}, field);
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - starts.begin() - 1, 0));
}

// Answers whether the text changed. Turning "one two" into "one big two" finds a prefix of 4, a
// suffix of 3 and a growth of 4, and inserts just "big ".
bool TextLayout::SetText(std::u16string_view value) {
    const std::size_t prefix = CommonPrefix(text, value);
    if (prefix == text.size() && prefix == value.size())
        return false;
    // The suffix is sought behind the prefix so that the two can't overlap. From "aa" to "aaa"
    // both would otherwise claim the same letters, and the length to replace would fall below
    // zero.
    const std::size_t suffix = CommonSuffix(std::u16string_view(text).substr(prefix), value.substr(prefix));
    const int growth = static_cast<int>(value.size()) - static_cast<int>(text.size());

    // `Reshape` looks up the old text's paragraphs in `starts`, so these must be brought up to
    // date before the text is replaced. Using the last wrap width avoids wrapping everything again
    // for that. A layout that isn't shaped skips this and is shaped in full by the next query.
    shaped = shaped && !paragraphs.empty();
    if (shaped)
        Update(wrappedAt.value_or(UNLIMITED));
    // Only what lies between the common ends is written, which spares a long text a copy of all of it.
    text.replace(prefix, text.size() - prefix - suffix, value.substr(prefix, value.size() - prefix - suffix));
    if (shaped)
        Reshape(ParagraphAt(&Start::source, static_cast<int>(prefix)), static_cast<int>(suffix), growth);
    return true;
}

void TextLayout::SetFormat(const TextFormat& value) {
    shaped = shaped && value == format;
    format = value;
}

// Nothing is marked as stale here: `Update` compares the wrap width itself, and positions are
// worked out from the box on demand. Moving the box therefore wraps nothing again.
void TextLayout::SetBox(const Rect& newBox, TextAlignment newAlignment, bool newWrap) {
    box = newBox;
    alignment = newAlignment;
    wrap = newWrap;
}

// Shapes from `firstParagraph` on, until it meets an old paragraph that lies in the unchanged end of the text
// and finds the same tags open before it. `starts` still describes the old text.
void TextLayout::Reshape(std::size_t firstParagraph, int unchangedTail, int growth) const {
    const int length = static_cast<int>(text.size());
    OpenTags tags = paragraphs.empty() ? OpenTags{} : paragraphs[firstParagraph]->tagsBefore;
    std::vector<std::unique_ptr<Paragraph>> fresh;
    // Stays at the end if no old paragraph can be reused, so that all from `firstParagraph` on are
    // replaced.
    std::size_t firstKept = paragraphs.size();
    for (int at = paragraphs.empty() ? 0 : starts[firstParagraph].source; at < length;) {
        // With a tail of 0 this never holds, so the full pass from `Update` doesn't read `starts`,
        // which may be out of date then.
        if (at >= length - unchangedTail) {
            const std::size_t old = ParagraphAt(&Start::source, at - growth);
            // Both conditions matter. After a `<b>` is inserted, the next paragraph still starts
            // at a known place but was shaped without bold, so shaping goes on until the tags
            // agree again.
            if (starts[old].source == at - growth && paragraphs[old]->tagsBefore == tags) {
                firstKept = old;
                break;
            }
        }
        const std::u16string_view rest = std::u16string_view(text).substr(at);
        const std::size_t lineFeed = rest.find(u'\n');
        fresh.push_back(std::make_unique<Paragraph>(
            lineFeed == rest.npos ? rest : rest.substr(0, lineFeed + 1), format, tags));
        at += fresh.back()->sourceLength;
    }
    shapedCount += static_cast<int>(fresh.size());
    const auto first = static_cast<std::ptrdiff_t>(firstParagraph);
    const auto kept = static_cast<std::ptrdiff_t>(firstKept);
    const auto gap = paragraphs.erase(paragraphs.begin() + first, paragraphs.begin() + kept);
    paragraphs.insert(gap, std::move_iterator(fresh.begin()), std::move_iterator(fresh.end()));
    // `extents` must stay in step with `paragraphs`, index by index. New paragraphs get a blank
    // entry, which `Update` fills in once it has wrapped them.
    const auto extentGap = extents.erase(extents.begin() + first, extents.begin() + kept);
    extents.insert(extentGap, fresh.size(), Extent{});
    // The start of `firstParagraph` depends on the paragraphs before it alone, so it remains valid
    // too.
    settled = std::min(settled, firstParagraph);
    summed = false;
}

// The starts before the first paragraph that an edit reshaped stay, and those after it are summed again in
// the same order, which gives the same figures as summing them all.
void TextLayout::Update(float wrapWidth) const {
    // Asked of every character that is drawn or hit, so an answer that stands is found at once.
    if (shaped && summed && wrappedAt == wrapWidth && FontLibrary::Shared().Revision() == fontRevision)
        return;
    if (const int revision = FontLibrary::Shared().Revision(); !shaped || revision != fontRevision) {
        // A changed format or font revision can affect any glyph, so no paragraph is reused.
        paragraphs.clear();
        extents.clear();
        Reshape(0, 0, 0);
        shaped = true;
        fontRevision = revision;
    }
    if (wrappedAt != wrapWidth) {
        wrappedAt = wrapWidth;
        settled = 0;
    }
    // Keeps the valid starts and drops the rest, including the old totals. At least one entry
    // remains, so `back()` works for an empty text as well.
    starts.resize(settled + 1);
    for (std::size_t at = settled; at < paragraphs.size(); ++at) {
        Extent& extent = extents[at];
        // After an edit at the same width, this wraps the new paragraphs and takes the others'
        // figures from their extents.
        if (extent.wrappedAt != wrapWidth) {
            Paragraph& paragraph = *paragraphs[at];
            paragraph.Wrap(wrapWidth);
            extent = {wrapWidth,
                      paragraph.sourceLength,
                      static_cast<int>(paragraph.characters.size()),
                      static_cast<int>(paragraph.lines.size()),
                      paragraph.height,
                      paragraph.naturalWidth,
                      paragraph.width};
        }
        const Start start = starts.back();
        // Positions and depth are running sums, the two widths running maxima. Heights of 20 and
        // 30 give depths of 0, 20 and 50, the last being the height of the whole text.
        starts.push_back({start.source + extent.source, start.character + extent.characters,
                          start.line + extent.lines, start.depth + extent.height,
                          std::max(start.naturalWidth, extent.naturalWidth),
                          std::max(start.renderedWidth, extent.width)});
    }
    settled = paragraphs.size();
    summed = true;
}

void TextLayout::Update() const {
    Update(wrap ? box.Width() : UNLIMITED);
}

// Where a line's baseline begins.
Vec2 TextLayout::LineOrigin(std::size_t paragraphIndex, std::size_t lineIndex) const {
    const Paragraph& paragraph = *paragraphs[paragraphIndex];
    const Paragraph::Line& line = paragraph.lines[lineIndex];
    const Vec2 factors = AlignmentFactors(alignment);
    // An align tag in force at the line's first character overrides the horizontal alignment of
    // the layout.
    const float horizontal = paragraph.StyleOf(line.first).alignment.value_or(factors.x);
    // The free height is shared out by the vertical factor: a text 40 high centred in a box of 100
    // begins 30 below the top. Text taller than the box makes this negative and sticks out, at
    // both ends if centred.
    const float top = box.max.y - (box.Height() - starts.back().depth) * factors.y;
    return {box.min.x + (box.Width() - line.width) * horizontal,
            top - starts[paragraphIndex].depth - line.depth - line.size * FONT_ASCENT};
}

float TextLayout::PreferredWidth() const {
    // Keeps the last wrap width, so asking for the natural width doesn't wrap the text again.
    Update(wrappedAt.value_or(UNLIMITED));
    return starts.back().naturalWidth;
}

float TextLayout::PreferredHeight(float width) const {
    // Leaves the layout wrapped at `width`. If the box has another width, the next query that goes
    // by the box wraps it all again.
    Update(wrap ? width : UNLIMITED);
    return starts.back().depth;
}

Vec2 TextLayout::RenderedSize() const {
    Update();
    return {starts.back().renderedWidth, starts.back().depth};
}

std::optional<Rect> TextLayout::InkBounds() const {
    std::vector<GlyphQuad> quads;
    AppendQuads(quads, Color::WHITE);
    std::optional<Rect> bounds;
    for (const GlyphQuad& quad : quads) {
        // Skips bands and glyphs without an image. The latter would also divide by zero below.
        if (quad.character < 0 || quad.uv.Width() <= 0)
            continue;
        // Converts the bitmap's margin from atlas pixels to layout units. A quad 20 wide that
        // covers 40 pixels has half a unit per pixel, so its outline lies half of `SPREAD` further
        // in.
        const float spread = GlyphBitmap::SPREAD * quad.rect.Width() / (quad.uv.Width() * GlyphAtlas::SIZE);
        const Rect outline = quad.rect.Expanded(-spread);
        bounds = outline.Union(bounds.value_or(outline));
    }
    return bounds;
}

int TextLayout::CharacterCount() const {
    Update();
    return starts.back().character;
}

int TextLayout::LineCount() const {
    Update();
    return starts.back().line;
}

CharacterInfo TextLayout::Character(int index) const {
    if (CharacterCount() == 0)
        return {};
    // The count above has already run `Update`, so `starts` is current here. An index out of range
    // gives the first or last character.
    index = std::clamp(index, 0, CharacterCount() - 1);
    const std::size_t at = ParagraphAt(&Start::character, index);
    const Paragraph& paragraph = *paragraphs[at];
    const int local = index - starts[at].character;
    const std::size_t line = LineAt(paragraph, &Paragraph::Line::first, local);
    const Paragraph::Character& character = paragraph.characters[local];
    const Vec2 origin = LineOrigin(at, line);
    const float size = paragraph.StyleOf(local).size;
    return {.character = character.value,
            .index = starts[at].source + character.source,
            .stringLength = character.value > 0xFFFF ? 2 : 1,
            .lineNumber = starts[at].line + static_cast<int>(line),
            .origin = origin.x + character.left,
            .xAdvance = origin.x + character.left + character.width,
            .baseline = origin.y,
            .ascender = origin.y + size * FONT_ASCENT,
            .descender = origin.y - size * FONT_DESCENT,
            .isVisible = character.visible};
}

LineInfo TextLayout::Line(int index) const {
    if (LineCount() == 0)
        return {};
    index = std::clamp(index, 0, LineCount() - 1);
    const std::size_t at = ParagraphAt(&Start::line, index);
    const Paragraph::Line& line = paragraphs[at]->lines[index - starts[at].line];
    const Vec2 origin = LineOrigin(at, index - starts[at].line);
    return {.firstCharacter = starts[at].character + line.first,
            .lastCharacter = starts[at].character + line.end - 1,
            .left = origin.x,
            .right = origin.x + line.width,
            .baseline = origin.y,
            .ascender = origin.y + line.size * FONT_ASCENT,
            .descender = origin.y - line.size * FONT_DESCENT};
}

int TextLayout::CharacterFromSource(int sourceIndex) const {
    if (CharacterCount() == 0)
        return 0;
    const std::size_t at = ParagraphAt(&Start::source, sourceIndex);
    const auto& characters = paragraphs[at]->characters;
    // An index inside a tag gives the next character. For "<b>hi</b>", 0 gives 0 and 4 gives 1,
    // while 5 lies behind the last character and gives 2, which is the character count.
    const auto found = std::ranges::lower_bound(characters, sourceIndex - starts[at].source, {},
                                                &Paragraph::Character::source);
    return starts[at].character + static_cast<int>(found - characters.begin());
}

int TextLayout::NearestLine(float y) const {
    if (LineCount() == 0)
        return 0;
    // The first line's ascender is the zero of the depth scale. A point above it has a negative
    // depth, which both searches turn into the first line, and a point below the text finds the
    // last.
    const float depth = Line(0).ascender - y;
    const std::size_t at = ParagraphAt(&Start::depth, depth);
    const std::size_t line = LineAt(*paragraphs[at], &Paragraph::Line::depth, depth - starts[at].depth);
    return std::min(starts[at].line + static_cast<int>(line), LineCount() - 1);
}

CursorHit TextLayout::NearestCursor(Vec2 point) const {
    const LineInfo line = Line(NearestLine(point.y));
    int low = line.firstCharacter;
    int high = line.lastCharacter;
    while (low < high) {
        const int middle = std::midpoint(low, high);
        // Looks for the first character whose right edge lies beyond the point, and settles for
        // the line's last if there is none. This needs edges that don't move left along a line.
        if (Character(middle).xAdvance <= point.x)
            low = middle + 1;
        else
            high = middle;
    }
    // Behind a line's last character is the next line, and a carriage return belongs to its line feed.
    if (low > line.firstCharacter && Character(low - 1).character == U'\r')
        return {low - 1, false};
    const CharacterInfo hit = Character(low);
    const bool endsLine = low == line.lastCharacter && !hit.isVisible;
    // The nearer half decides: in a character from 10 to 20, a point at 14 puts the cursor before
    // it and one at 16 behind it.
    return {low, !endsLine && point.x > std::midpoint(hit.origin, hit.xAdvance)};
}

std::optional<int> TextLayout::CharacterAt(Vec2 point, bool visibleOnly) const {
    // `NearestCursor` answers for distant points too, hence the test against the character's own
    // bounds. The right edge is excluded, so that adjoining characters don't both claim it.
    const int index = NearestCursor(point).character;
    const CharacterInfo hit = Character(index);
    const bool inside = point.x >= hit.origin && point.x < hit.xAdvance && point.y >= hit.descender &&
                        point.y <= hit.ascender;
    return inside && (hit.isVisible || !visibleOnly) ? std::optional(index) : std::nullopt;
}

bool TextLayout::IsLinkCharacter(int character) const {
    // Must come first, since `ParagraphAt` would place such an index in an existing paragraph and
    // `StyleOf` would then read outside its characters.
    if (character < 0 || character >= CharacterCount())
        return false;
    const std::size_t at = ParagraphAt(&Start::character, character);
    return paragraphs[at]->StyleOf(character - starts[at].character).link;
}

std::optional<TextLink> TextLayout::LinkAt(Vec2 point) const {
    const std::optional<int> index = CharacterAt(point, false);
    if (!index)
        return std::nullopt;
    const std::size_t at = ParagraphAt(&Start::character, *index);
    if (!paragraphs[at]->StyleOf(*index - starts[at].character).link)
        return std::nullopt;
    // The style tells just that a link is open, so the id is read from the last link tag before
    // the character. It is a view into `text`, which makes the difference of the pointers its
    // source index.
    const std::u16string_view id = LastLinkId(std::u16string_view(text).substr(0, Character(*index).index));
    return TextLink{std::u16string(id), static_cast<int>(id.data() - text.data())};
}

void TextLayout::AppendQuads(std::vector<GlyphQuad>& quads, Color color, std::optional<Rect> visible) const {
    if (LineCount() == 0)
        return;
    // The upper edge of `visible` gives the first line because y points up. Both ends are clamped
    // to existing lines, so a rectangle outside the text still yields the nearest line.
    const int first = visible ? NearestLine(visible->max.y) : 0;
    const int last = visible ? NearestLine(visible->min.y) : LineCount() - 1;
    for (int index = first; index <= last; ++index) {
        const std::size_t at = ParagraphAt(&Start::line, index);
        const std::size_t line = index - starts[at].line;
        AppendLine(quads, *paragraphs[at], paragraphs[at]->lines[line], LineOrigin(at, line),
                   starts[at].character, color);
    }
}

} // namespace qeld::engine
