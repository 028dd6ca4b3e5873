/*
 * Takes apart the text of a page's special blocks and the descriptions and paths of its pictures.
 * ReadExampleBlock finds the brace and the markers first, then cuts out the parts between them and
 * has ReadSettings parse the JSON. The parts are views into the page's text until they are stored
 * in the ExampleBlock, which owns its strings. Input that cannot be read ends as an empty result
 * or as defaults.
 */
#include "docs/markdown/blocks.h"

#include "docs/markdown/enclosed.h"
#include "engine/base/files/json_view.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"

#include <algorithm>

namespace qeld {
namespace {

using Text = std::u16string_view;

constexpr Text SETUP_MARKER = u"#SETUP";
constexpr Text CODE_MARKER = u"#CODE";
constexpr std::string_view VIDEO_PREFIX = "video:";
constexpr std::int64_t MAX_PICTURE_SIDE = 10'000;

// Empty when the ends are out of order.
Text Between(Text text, std::size_t start, std::size_t end) {
    // A start at or beyond the end gives an empty view, so substr is never called with a position
    // out of range.
    return start < std::min(end, text.size()) ? text.substr(start, end - start) : Text();
}

CodeExampleSettings ReadSettings(Text json, std::string_view basePath) {
    const std::string text = engine::ToUtf8(json);
    try {
        return engine::JsonView::Parse(text).As<CodeExampleSettings>();
    } catch (const engine::JsonError& error) {
        engine::LogError(
            "Failed to parse codeexample settings in docs directory '{}'. Transformed JSON:\n{}\n{}",
            basePath, text, error.what());
        return {};
    }
}

std::optional<float> ReadSide(Text text) {
    const std::optional<std::int64_t> side = engine::ParseInteger(engine::ToUtf8(text));
    if (!side || *side <= 0)
        return std::nullopt;
    // "25000" is cut to 10000, while "0", "-5" and text that is no integer give none.
    return static_cast<float>(std::min(*side, MAX_PICTURE_SIDE));
}

} // namespace

// "output" has to match as a whole; the other two need only begin the block, since their arguments
// follow.
BlockKind KindOfBlock(Text block) {
    if (block == u"output")
        return BlockKind::Output;
    if (block.starts_with(u"codeexample"))
        return BlockKind::CodeExample;
    return block.starts_with(u"itemblock") ? BlockKind::ItemBlock : BlockKind::Unknown;
}

std::optional<ExampleBlock> ReadExampleBlock(Text block, std::string_view basePath) {
    const std::size_t json = block.find(u'{');
    const std::size_t setup = block.find(SETUP_MARKER);
    const std::size_t code = block.find(CODE_MARKER);
    // npos is the largest value, so a missing brace also makes `code < json` true.
    if (code == Text::npos || code < json)
        return std::nullopt;

    // Each marker is followed by its line break.
    ExampleBlock example;
    // Without a setup marker `setup` is npos and the JSON runs up to the code marker.
    example.settings = ReadSettings(Between(block, json, std::min(setup, code)), basePath);
    if (setup != Text::npos)
        example.setupCode = Between(block, setup + SETUP_MARKER.size() + 1, code);
    // Trimming removes the line break before the closing braces, which would otherwise be shown as
    // an empty last line.
    example.code = TrimEnd(Between(block, code + CODE_MARKER.size() + 1, block.size()), u" \t\r\n");
    return example;
}

PictureSize ReadPictureSize(Text description) {
    const std::size_t bar = description.find(u'|');
    if (bar == Text::npos)
        return {};
    PictureSize size;
    // The search starts at the bar, so an "x" in the name before it does no harm. "Farm|300x200"
    // gives both sides, "Farm|x200" only the height, and "Farm|" fills the width.
    if (const std::size_t times = description.find(u'x', bar); times != Text::npos) {
        size.width = ReadSide(Between(description, bar + 1, times));
        size.height = ReadSide(description.substr(times + 1));
    }
    size.fillsWidth = !size.width && !size.height;
    return size;
}

std::optional<std::string_view> VideoOfPath(std::string_view path) {
    // substr stops at the end of a short path instead of throwing. Case is ignored, so
    // "Video:intro" gives "intro".
    if (!engine::EqualsIgnoringCase(path.substr(0, VIDEO_PREFIX.size()), VIDEO_PREFIX) ||
        path.size() < VIDEO_PREFIX.size())
        return std::nullopt;
    return path.substr(VIDEO_PREFIX.size());
}

} // namespace qeld
