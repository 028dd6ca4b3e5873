#include "engine/text/paragraph.h"

#include "engine/base/text/unicode.h"
#include "engine/text/line_breaks.h"
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qeld::engine {
namespace {

constexpr float SPACES_PER_TAB = 4;
// A label sized to its preferred width must not wrap over a rounding error.
constexpr float FIT_TOLERANCE = 0.01f;
constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

// Control characters, joiners, direction marks, variation selectors and the byte-order mark.
bool IsZeroWidth(char32_t c) {
    return (c < U' ' && c != U'\t') || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// Punctuation, which a letter does not need for company.
bool IsMark(char32_t c) {
    constexpr std::u32string_view MARKS = U".,;:!?)]}'\"…。、，．！？：；」』）】〉》〕・";
    return MARKS.find(c) != std::u32string_view::npos;
}

} // namespace

Paragraph::Paragraph(std::u16string_view source, const TextFormat& format, OpenTags& tags)
    : tagsBefore(tags), sourceLength(static_cast<int>(source.size())) {
    Parse(source, format, tags);
    SpaceWordsInTheirFace();
    Shape();
    BuildLines(UNLIMITED);
    naturalWidth = width;
}

void Paragraph::Parse(std::u16string_view source, const TextFormat& format, OpenTags& tags) {
    FontLibrary& fonts = FontLibrary::Shared();
    bool styleChanged = true;
    for (std::size_t at = 0; at < source.size();) {
        if (const std::size_t tag =
                format.richText && source[at] == u'<' ? tags.Read(source.substr(at)) : 0) {
            at += tag;
            styleChanged = true;
            continue;
        }
        if (std::exchange(styleChanged, false))
            styles.push_back(tags.Style(format));

        const auto start = static_cast<int>(at);
        const char32_t value = NextCodePoint(source, at);
        const bool blank = IsZeroWidth(value);
        characters.push_back(
            {.value = value,
             .source = start,
             .style = static_cast<std::uint32_t>(styles.size() - 1),
             .face = fonts.FaceFor(blank ? U' ' : value, styles.back().font, styles.back().bold),
             .visible = !blank && !IsSpace(value)});
    }
}

// A space between words that a fallback face draws, such as Korean in the code face, takes that face's
// width: the style's own face would set its wide space between narrower words.
void Paragraph::SpaceWordsInTheirFace() {
    std::optional<FaceId> before;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Character& character = characters[i];
        if (character.visible) {
            before = character.face;
            continue;
        }
        if (!before || character.face == *before || !IsSpace(character.value))
            continue;
        const auto after = std::find_if(characters.begin() + static_cast<std::ptrdiff_t>(i), characters.end(),
                                        [](const Character& c) { return c.visible; });
        if (after != characters.end() && after->face == *before)
            character.face = *before;
    }
}

// Runs end only where the face changes, so colouring a text never moves its characters.
void Paragraph::Shape() {
    std::u32string values;
    values.reserve(characters.size());
    for (const Character& character : characters)
        values += character.value == U'\t' || IsZeroWidth(character.value) ? U' ' : character.value;

    std::vector<ShapedGlyph> glyphs(characters.size());
    for (std::size_t first = 0, end = 0; first < characters.size(); first = end) {
        while (end < characters.size() && characters[end].face == characters[first].face)
            ++end;
        FontLibrary::Shared()
            .Face(characters[first].face)
            .Shape(std::span(values).subspan(first, end - first),
                   std::span(glyphs).subspan(first, end - first));
    }

    for (std::size_t i = 0; i < characters.size(); ++i) {
        Character& character = characters[i];
        character.glyph = IsZeroWidth(character.value) ? ShapedGlyph{} : glyphs[i];
        // An accent that was merged into the letter before it has no glyph of its own.
        character.visible = character.visible && (character.glyph.id != 0 || character.glyph.advance > 0);
    }
}

void Paragraph::FindBreaks() {
    std::u32string values(characters.size(), U' ');
    std::ranges::transform(characters, values.begin(), &Character::value);
    const std::vector<bool> breaks = BreakOpportunities(values);
    for (std::size_t i = 0; i < characters.size(); ++i)
        characters[i].breakAfter = breaks[i];
    breaksKnown = true;
}

void Paragraph::Wrap(float maxWidth) {
    if (naturalWidth <= maxWidth + FIT_TOLERANCE)
        maxWidth = UNLIMITED;
    if (maxWidth == wrappedAt)
        return;
    if (!breaksKnown)
        FindBreaks();
    BuildLines(maxWidth);
}

void Paragraph::BuildLines(float maxWidth) {
    wrappedAt = maxWidth;
    lines.clear();
    for (int first = 0; first < std::ssize(characters); first = lines.back().end)
        lines.push_back(FillLine(first, maxWidth));
    if (maxWidth != UNLIMITED)
        KeepLastLineCompany(maxWidth);
    width = 0;
    height = 0;
    for (Line& line : lines) {
        line.depth = height;
        width = std::max(width, line.width);
        // The character that ends a line says how far down the next one starts.
        const TextStyle& ending = StyleOf(line.end - 1);
        height += (line.size + (ending.lineHeight - 1) * ending.size) * FONT_LINE_HEIGHT;
    }
}

int Paragraph::LettersIn(const Line& line) const {
    return static_cast<int>(std::count_if(characters.begin() + line.first, characters.begin() + line.end,
                                          [](const Character& c) { return c.visible && !IsMark(c.value); }));
}

// A last line of one letter, such as the final kana of a Japanese sentence, reads as a slip. The line before
// gives up its last piece to it when it can end at an earlier break and the rest still fits on one line.
void Paragraph::KeepLastLineCompany(float maxWidth) {
    if (lines.size() < 2 || LettersIn(lines.back()) != 1)
        return;
    const Line before = lines[lines.size() - 2];
    const Line last = lines.back();
    const Line shorter = FillLine(before.first, std::max(0.0f, before.width - 2 * FIT_TOLERANCE));
    const bool endsAtBreak = shorter.end > before.first && shorter.end < before.end &&
                             characters[shorter.end - 1].breakAfter && LettersIn(shorter) > 1;
    const Line rest = FillLine(endsAtBreak ? shorter.end : before.first, maxWidth);
    if (endsAtBreak && rest.end == std::ssize(characters)) {
        lines[lines.size() - 2] = shorter;
        lines.back() = rest;
        return;
    }
    // The characters learned places on the trial lines; they take those of the lines that stay.
    lines[lines.size() - 2] = FillLine(before.first, maxWidth);
    lines.back() = FillLine(last.first, maxWidth);
}

Paragraph::Line Paragraph::FillLine(int first, float maxWidth) {
    Line line{.first = first, .end = first};
    std::optional<Line> atLastBreak;
    float pen = 0;
    float inkEnd = 0;
    for (; line.end < std::ssize(characters); ++line.end) {
        Character& character = characters[line.end];
        const TextStyle& style = styles[character.style];
        character.left = std::max(pen, style.indent);
        character.width = character.glyph.advance * style.size;
        if (character.value == U'\t' && character.width > 0) {
            const float stop = character.width * SPACES_PER_TAB;
            character.width = (std::floor(character.left / stop + FIT_TOLERANCE) + 1) * stop - character.left;
        }
        pen = character.left + character.width;

        // Spaces hang past the edge. A word longer than the line is cut where it no longer fits.
        if (character.visible && pen > maxWidth + FIT_TOLERANCE && line.end > first)
            return atLastBreak.value_or(line);
        if (character.visible)
            inkEnd = pen;
        line.width = pen <= maxWidth ? pen : inkEnd;
        line.size = std::max(line.size, style.size);
        if (character.breakAfter)
            atLastBreak = Line{.first = first, .end = line.end + 1, .width = inkEnd, .size = line.size};
    }
    return line;
}

} // namespace qeld::engine
