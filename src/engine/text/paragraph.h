#pragma once

#include "engine/text/font_library.h"
#include "engine/text/rich_text.h"

#include <string_view>
#include <vector>

namespace qeld::engine {

// The text up to and including a line feed, shaped and broken into lines. It knows nothing of its place in
// the whole text, which is what lets a `TextLayout` keep it while the text around it changes.
struct Paragraph {
    struct Character {
        char32_t value = 0;
        int source = 0; // From the paragraph's start.
        std::uint32_t style = 0;
        FaceId face = 0;
        bool visible = false;
        bool breakAfter = false;
        ShapedGlyph glyph;
        float left = 0; // From the line's start.
        float width = 0;
    };

    struct Line {
        int first = 0;
        int end = 0;
        float width = 0;
        float size = 0;  // The largest font size on the line.
        float depth = 0; // Of the line's top below the paragraph's.
    };

    // Reads `source` with the tags that are open before it, and leaves in `tags` those open after it.
    Paragraph(std::u16string_view source, const TextFormat& format, OpenTags& tags);

    // Breaks the paragraph into lines no wider than `width`, which may be infinite.
    void Wrap(float width);

    const TextStyle& StyleOf(int character) const { return styles[characters[character].style]; }

    OpenTags tagsBefore;
    int sourceLength = 0;
    std::vector<TextStyle> styles;
    std::vector<Character> characters;
    std::vector<Line> lines;
    float naturalWidth = 0;
    float width = 0;
    float height = 0; // From its top to the next paragraph's.

private:
    void Parse(std::u16string_view source, const TextFormat& format, OpenTags& tags);
    void SpaceWordsInTheirFace();
    void Shape();
    void FindBreaks();
    void BuildLines(float maxWidth);
    Line FillLine(int first, float maxWidth);
    void KeepLastLineCompany(float maxWidth);
    int LettersIn(const Line& line) const;

    float wrappedAt = 0;
    bool breaksKnown = false;
};

} // namespace qeld::engine
