#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"
#include "engine/text/font.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld::engine {

struct Paragraph;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// How text looks where no tag says otherwise.
struct TextFormat {
    Font font = Font::Interface;
    float size = 20;
    bool bold = false;
    bool richText = true;

    bool operator==(const TextFormat&) const = default;
};

// One laid-out code point. Tags make no characters; line feeds, tabs and zero-width spaces do.
struct CharacterInfo {
    char32_t character = 0;
    int index = 0;        // Of its first UTF-16 unit in the source text.
    int stringLength = 0; // 2 for a surrogate pair.
    int lineNumber = 0;
    float origin = 0;   // Left edge.
    float xAdvance = 0; // Right edge.
    float baseline = 0;
    float ascender = 0;
    float descender = 0;
    bool isVisible = false; // False for white space and control characters.

    // The character's cell, whatever its glyph covers.
    Rect Cell() const { return {{origin, descender}, {xAdvance, ascender}}; }
};

struct LineInfo {
    int firstCharacter = 0;
    int lastCharacter = 0; // Inclusive; the line feed, where there is one.
    float left = 0;
    float right = 0;
    float baseline = 0;
    float ascender = 0;
    float descender = 0;

    float Height() const { return ascender - descender; }
};

// The place between characters that is nearest to a point.
struct CursorHit {
    int character = 0;
    bool rightSide = false;
};

struct TextLink {
    std::u16string id;
    int idIndex = 0; // Where the id stands in the source text.
};

// A rectangle to draw with the glyph atlas (see glyph_atlas.h). `uv`'s minimum belongs to `rect`'s minimum.
struct GlyphQuad {
    Rect rect;
    Rect uv;
    Color color;
    int character = -1;  // -1 for the solid quads of marks and underlines.
    bool tagged = false; // The colour comes from a tag.
};

// Turns rich text into positioned characters and glyph quads. Main thread only.
//
// Text is laid out and cached paragraph by paragraph, and a new text reuses the paragraphs it shares with
// the old one, so an edit costs what it touches. Queries lay out on demand and are always current. All
// coordinates are those of the box given to `SetBox`, y up. See rich_text.h for the tags.
class TextLayout {
public:
    TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;
    ~TextLayout();

    const std::u16string& Text() const { return text; }
    // False when the text was already this one.
    bool SetText(std::u16string_view value);
    const TextFormat& Format() const { return format; }
    void SetFormat(const TextFormat& value);
    // Text is aligned in the box and may overflow it; with `wrap`, lines break at its width.
    void SetBox(const Rect& box, TextAlignment alignment, bool wrap);

    // The width of the longest paragraph, unwrapped.
    float PreferredWidth() const;
    // The height the text would have in a box this wide.
    float PreferredHeight(float width) const;
    // The space that the lines take as they are laid out now.
    Vec2 RenderedSize() const;
    // The extent of the glyphs' outlines; none when nothing is visible.
    std::optional<Rect> InkBounds() const;

    int CharacterCount() const;
    int LineCount() const;
    // Indices are clamped; an empty text answers a blank record.
    CharacterInfo Character(int index) const;
    LineInfo Line(int index) const;
    // The first character that starts at or after a source index; `CharacterCount()` when there is none.
    int CharacterFromSource(int sourceIndex) const;

    int NearestLine(float y) const;
    CursorHit NearestCursor(Vec2 point) const;
    std::optional<int> CharacterAt(Vec2 point, bool visibleOnly) const;
    std::optional<TextLink> LinkAt(Vec2 point) const;
    // The character stands inside a link tag.
    bool IsLinkCharacter(int character) const;

    // Appends marks, glyphs and underlines, back to front, leaving out the lines outside `visible`.
    // `color` is that of untagged text, and its alpha fades everything.
    void AppendQuads(std::vector<GlyphQuad>& quads, Color color, std::optional<Rect> visible = {}) const;

    // How many paragraphs have been shaped so far, for tests and benchmarks of the cache.
    int ShapedParagraphCount() const { return shapedCount; }

private:
    // Where a paragraph begins in the whole text, and the widest paragraph before it.
    struct Start {
        int source = 0;
        int character = 0;
        int line = 0;
        float depth = 0;
        float naturalWidth = 0;
        float renderedWidth = 0;
    };
    // What a paragraph wrapped at `wrappedAt` adds to the text. Kept apart from the paragraph, so that the
    // starts after an edit are summed again without a visit to every paragraph.
    struct Extent {
        float wrappedAt = std::numeric_limits<float>::quiet_NaN();
        int source = 0;
        int characters = 0;
        int lines = 0;
        float height = 0;
        float naturalWidth = 0;
        float width = 0;
    };

    void Reshape(std::size_t firstParagraph, int unchangedTail, int growth) const;
    void Update(float wrapWidth) const;
    void Update() const;
    std::size_t ParagraphAt(auto Start::* field, auto value) const;
    Vec2 LineOrigin(std::size_t paragraph, std::size_t line) const;

    std::u16string text;
    TextFormat format;
    Rect box{};
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = false;

    mutable std::vector<std::unique_ptr<Paragraph>> paragraphs;
    mutable std::vector<Extent> extents; // One for each paragraph.
    mutable std::vector<Start> starts;   // One more than paragraphs: the last holds the totals.
    // The paragraphs from the first on whose starts are those of the text as it is, wrapped at `wrappedAt`.
    mutable std::size_t settled = 0;
    mutable bool summed = false; // All the starts are current.
    mutable bool shaped = false;
    mutable std::optional<float> wrappedAt;
    mutable int fontRevision = 0;
    mutable int shapedCount = 0;
};

} // namespace qeld::engine
