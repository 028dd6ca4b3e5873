/*
 * Cuts meta tags out of a text and reads their attributes into a map. ProcessMetadata finds each
 * tag's start and FindTagEnd its end; ReadAttributes then eats the part between them pair by pair,
 * with TakeValue shortening the rest as it goes.
 */
#include "docs/markdown/metadata.h"

#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"

#include <algorithm>
#include <optional>

namespace qeld {
namespace {

using Text = std::u16string_view;

constexpr Text META_START = u"<meta";

Text SkipWhiteSpace(Text text) {
    while (!text.empty() && engine::IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

// Where the ">" stands that ends a tag's attributes; one between quotes does not.
std::optional<std::size_t> FindTagEnd(Text attributes) {
    bool quoted = false;
    for (std::size_t at = 0; at < attributes.size(); ++at) {
        if (attributes[at] == u'"') {
            quoted = !quoted;
        } else if (!quoted && attributes[at] == u'>') {
            return at;
        } else if (quoted && attributes[at] == u'\\') {
            // Steps over the escaped character, so that an escaped quote does not end the quotes.
            // A backslash before anything else makes the whole tag count as unfinished.
            const Text escaped = attributes.substr(++at, 1);
            if (escaped != u"\"" && escaped != u"\\")
                break;
        }
    }
    return std::nullopt;
}

// Takes the value that `rest` begins with off it.
Text TakeValue(Text& rest) {
    const std::size_t quoteEnd = rest.starts_with(u'"') ? rest.find(u'"', 1) : Text::npos;
    const bool quoted = quoteEnd != Text::npos && quoteEnd > 1;
    const std::size_t end =
        quoted ? quoteEnd + 1 : std::ranges::find_if(rest, engine::IsWhiteSpace) - rest.begin();
    // From "a b" in quotes followed by c=d, the value is a b without its quotes, and both quotes
    // are taken off `rest`. An unquoted value ends at white space or at the end.
    const Text value = quoted ? rest.substr(1, quoteEnd - 1) : rest.substr(0, end);
    rest.remove_prefix(end);
    return value;
}

void ReadAttributes(Text rest, Metadata& metadata) {
    // The slash of a tag closed with "/>" belongs to no value.
    if (rest.ends_with(u'/'))
        rest.remove_suffix(1);
    // Each pass takes at least the equals sign off `rest`, so the loop ends even where a key or a
    // value is missing.
    for (std::size_t equals = rest.find(u'='); equals != Text::npos; equals = rest.find(u'=')) {
        const Text key = engine::Trim(rest.substr(0, equals));
        rest = SkipWhiteSpace(rest.substr(equals + 1));
        if (!key.empty() && !rest.empty())
            metadata[engine::ToUtf8(key)] = TakeValue(rest);
    }
}

} // namespace

std::u16string ProcessMetadata(Text text, Metadata* metadata) {
    std::u16string out;
    for (std::size_t start = text.find(META_START); start != Text::npos; start = text.find(META_START)) {
        out += text.substr(0, start);
        text.remove_prefix(start + META_START.size());
        // Asks for white space behind the name, so that a longer tag name such as "<metadata>" is
        // not taken for this one.
        const bool hasAttributes = !text.empty() && engine::IsWhiteSpace(text.front());
        const std::optional<std::size_t> end = hasAttributes ? FindTagEnd(text) : std::nullopt;
        if (!end) {
            // The start of a tag that is not one goes back into the output, and the search
            // continues behind it.
            out += META_START;
            continue;
        }
        if (metadata)
            ReadAttributes(text.substr(0, *end), *metadata);
        text = SkipWhiteSpace(text.substr(*end + 1));
    }
    return out.append(text);
}

} // namespace qeld
