// The tag language of labels.
//
//   <b> <u> <noparse> <color=#RRGGBB[AA]> <mark=#RRGGBB[AA]> <font="name"> <link="id">
//   <size=24px> <size=107%> <indent=1em> <line-height=50%> <align=left|center|right>
//
// Tags nest and end with </name>. Anything else between angle brackets shows as it stands, and so does
// everything inside <noparse>. A tag never spans a line break, though its effect does.
#pragma once

#include "engine/base/math/color.h"
#include "engine/text/font.h"

#include <optional>
#include <string_view>
#include <vector>

namespace qeld::engine {

struct TextFormat;

enum class TagKind { Bold, Underline, NoParse, Color, Mark, Font, Link, Size, Indent, LineHeight, Align };

struct Tag {
    TagKind kind = TagKind::Bold;
    float number = 0;
    bool relative = false; // `number` multiplies the font size.
    Color color{};

    bool operator==(const Tag&) const = default;
};

// What the open tags make of a format.
struct TextStyle {
    Font font = Font::Interface;
    float size = 0;
    bool bold = false;
    bool underline = false;
    bool link = false;
    std::optional<Color> color;
    std::optional<Color> mark;
    float indent = 0;
    float lineHeight = 1;
    std::optional<float> alignment; // 0 left, 1 right.

    bool operator==(const TextStyle&) const = default;
};

// The tags that are open at some point of a text.
class OpenTags {
public:
    // Reads the tag that `text` begins with and answers its length, or 0 when that is plain text.
    std::size_t Read(std::u16string_view text);
    TextStyle Style(const TextFormat& format) const;

    bool operator==(const OpenTags&) const = default;

private:
    std::vector<Tag> tags;
    bool noParse = false;
};

// The id in the last link tag of `text`, as a view into it.
std::u16string_view LastLinkId(std::u16string_view text);

} // namespace qeld::engine
