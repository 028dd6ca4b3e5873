/*
 * Turns the tags in a label's source into text styles. `Read` takes the text from one position on,
 * changes the set of open tags and answers how many units to skip, while `Style` folds the open
 * tags over a format in the order they were opened. What carries over between calls is the list of
 * open tags and the noparse flag, so a text has to be read from front to back. Link ids are not
 * part of that state: `LastLinkId` finds them again in the source.
 */
#include "engine/text/rich_text.h"

#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "engine/text/text_layout.h"

#include <algorithm>
#include <array>

namespace qeld::engine {
namespace {

constexpr std::u16string_view NO_PARSE_END = u"</noparse>";
constexpr std::u16string_view LINK_START = u"<link=";
// Text that never closes its tags must not make every later paragraph carry them all.
constexpr std::size_t MAX_OPEN_TAGS = 64;
constexpr double MAX_MEASURE = 10000;

// The count must match the entries. A larger one would leave a blank entry at the end, with an
// empty name and the kind `Bold`, and `<>` would then open bold text.
constexpr std::array<std::pair<std::u16string_view, TagKind>, 11> TAG_NAMES{{
    {u"noparse", TagKind::NoParse},
    {u"color", TagKind::Color},
    {u"b", TagKind::Bold},
    {u"u", TagKind::Underline},
    {u"mark", TagKind::Mark},
    {u"font", TagKind::Font},
    {u"link", TagKind::Link},
    {u"size", TagKind::Size},
    {u"indent", TagKind::Indent},
    {u"line-height", TagKind::LineHeight},
    {u"align", TagKind::Align},
}};

std::optional<TagKind> KindOf(std::u16string_view name) {
    for (const auto& [tagName, kind] : TAG_NAMES) {
        if (tagName == name)
            return kind;
    }
    return std::nullopt;
}

std::u16string_view Unquoted(std::u16string_view value) {
    // The size check keeps a lone quotation mark from counting as both the opening and the closing
    // one.
    const bool quoted = value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// Words after the colour are ignored: search marks carry one to be recognised by.
std::optional<Tag> ColorTag(TagKind kind, std::u16string_view value) {
    const std::optional<Color> color = Color::Parse(ToUtf8(value.substr(0, value.find(u' '))));
    return color ? std::optional(Tag{.kind = kind, .color = *color}) : std::nullopt;
}

// A number followed by "px", "em", "%" or nothing. Negative numbers count as 0.
std::optional<Tag> MeasureTag(TagKind kind, std::u16string_view value) {
    const std::u16string_view digits = value.substr(0, value.find_first_not_of(u"0123456789.-"));
    const std::u16string_view unit = value.substr(digits.size());
    const std::optional<double> number = ParseDouble(ToUtf8(digits));
    if (!number || !(unit.empty() || unit == u"px" || unit == u"em" || unit == u"%"))
        return std::nullopt;
    // Clamped before the percentage is divided, so "107%" gives 1.07 and the largest percentage
    // gives a factor of 100, while "24px" stays 24 and "1em" gives a relative 1.
    const auto amount = static_cast<float>(std::clamp(*number, 0.0, MAX_MEASURE));
    return Tag{.kind = kind,
               .number = unit == u"%" ? amount / 100 : amount,
               .relative = unit == u"%" || unit == u"em"};
}

std::optional<Tag> AlignTag(std::u16string_view value) {
    if (value != u"left" && value != u"center" && value != u"right")
        return std::nullopt;
    return Tag{.kind = TagKind::Align, .number = value == u"left" ? 0 : value == u"right" ? 1 : 0.5f};
}

// A value where none belongs, as in `<b=1>`, or a missing one, as in `<link>`, refuses the tag,
// and `Read` then leaves it as plain text. A font name that isn't found leaves the switch and ends
// the same way.
std::optional<Tag> OpeningTag(TagKind kind, std::optional<std::u16string_view> value) {
    const std::u16string_view bare = Unquoted(value.value_or(u""));
    switch (kind) {
    case TagKind::Bold:
    case TagKind::Underline:
    case TagKind::NoParse: return value ? std::nullopt : std::optional(Tag{.kind = kind});
    case TagKind::Link: return value ? std::optional(Tag{.kind = kind}) : std::nullopt;
    case TagKind::Color:
    case TagKind::Mark: return ColorTag(kind, bare);
    case TagKind::Size:
    case TagKind::Indent:
    case TagKind::LineHeight: return MeasureTag(kind, bare);
    case TagKind::Align: return AlignTag(bare);
    case TagKind::Font:
        if (const auto font = FontByName(bare))
            return Tag{.kind = kind, .number = static_cast<float>(*font)};
    }
    return std::nullopt;
}

} // namespace

std::size_t OpenTags::Read(std::u16string_view text) {
    if (noParse) {
        noParse = !text.starts_with(NO_PARSE_END);
        return noParse ? 0 : NO_PARSE_END.size();
    }
    // The search starts behind the first unit, so a second `<` or a line feed before the `>` makes
    // this plain text. A hit also proves that `text[1]` exists.
    const std::size_t end = text.find_first_of(u"<>\n", 1);
    if (!text.starts_with(u'<') || end == text.npos || text[end] != u'>')
        return 0;

    const bool closing = text[1] == u'/';
    const std::u16string_view body = text.substr(0, end).substr(closing ? 2 : 1);
    // A closing tag takes no value: in `</b=1>` the whole of "b=1" is looked up as a name and not
    // found.
    const std::size_t equals = closing ? body.npos : body.find(u'=');
    const auto kind = KindOf(body.substr(0, equals));
    if (!kind)
        return 0;
    if (closing) {
        const auto last = std::ranges::find(tags.rbegin(), tags.rend(), *kind, &Tag::kind);
        // Closes the innermost tag of the kind, even if others were opened after it. The base of a
        // reverse iterator lies one element further on, hence the `next`. A closing tag without a
        // partner is still swallowed.
        if (last != tags.rend())
            tags.erase(std::next(last).base());
        return end + 1;
    }

    const auto tag =
        OpeningTag(*kind, equals == body.npos ? std::nullopt : std::optional(body.substr(equals + 1)));
    if (!tag)
        return 0;
    // Noparse lives in the flag and not in the list, because it changes how `Read` goes on and not
    // the style.
    if (kind == TagKind::NoParse)
        noParse = true;
    else if (tags.size() < MAX_OPEN_TAGS)
        tags.push_back(*tag);
    return end + 1;
}

TextStyle OpenTags::Style(const TextFormat& format) const {
    const float baseSize = format.size > 0 ? format.size : 0;
    TextStyle style{.font = format.font, .size = baseSize, .bold = format.bold};
    for (const Tag& tag : tags) {
        switch (tag.kind) {
        case TagKind::Bold: style.bold = true; break;
        case TagKind::Underline: style.underline = true; break;
        case TagKind::Link: style.link = true; break;
        case TagKind::Color: style.color = tag.color; break;
        case TagKind::Mark: style.mark = tag.color; break;
        case TagKind::Font: style.font = static_cast<Font>(tag.number); break;
        // Relative sizes refer to the format's size, so 50% inside 50% is still half of it. A
        // relative indent refers to the size reached so far: with a format size of 10,
        // `<size=200%><indent=1em>` indents by 20, and the reverse order by 10.
        case TagKind::Size: style.size = tag.relative ? tag.number * baseSize : tag.number; break;
        case TagKind::Indent: style.indent = tag.relative ? tag.number * style.size : tag.number; break;
        case TagKind::Align: style.alignment = tag.number; break;
        case TagKind::LineHeight:
            // Kept as a multiple of the normal line height, so an absolute height is divided by
            // that of the format's size. The lower bound of 1 avoids a division by zero.
            style.lineHeight =
                tag.relative ? tag.number : tag.number / std::max(baseSize * FONT_LINE_HEIGHT, 1.0f);
            break;
        case TagKind::NoParse: break;
        }
    }
    return style;
}

std::u16string_view LastLinkId(std::u16string_view text) {
    const std::size_t start = text.rfind(LINK_START);
    // Without a link tag this is an empty view at the end of `text`, not a detached one, so
    // callers may still subtract `text.data()` from its pointer.
    const std::u16string_view rest =
        text.substr(start == text.npos ? text.size() : start + LINK_START.size());
    return Unquoted(rest.substr(0, rest.find(u'>')));
}

} // namespace qeld::engine
