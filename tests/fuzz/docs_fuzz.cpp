// Feeds any text to the markdown stages, and what they give to the readers of blocks and pictures.
#include "docs/markdown/blocks.h"
#include "docs/markdown/sections.h"
#include "engine/base/log.h"
#include "engine/base/text/unicode.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace qeld;

MarkdownContext Context(bool flag) {
    MarkdownContext context{.isMobile = flag,
                            .localize = [](std::string_view key) { return engine::ToUtf16(key); },
                            .isLinkHidden = [](std::string_view target) { return target.starts_with('x'); },
                            .isUnlocked = [flag](std::string_view) { return flag; }};
    context.palette.roles.fill(u"#11223344");
    return context;
}

void Read(TextSection& section) {
    if (section.type == SectionType::Custom) {
        ReadExampleBlock(section.text);
    } else if (section.type == SectionType::Image) {
        ReadPictureSize(section.text);
        VideoOfPath(section.path);
    } else {
        int count = 0;
        MarkSearch(section.text, u"a", 0, count);
        ChangeColorBeforeIndex(section.text, section.text.size() / 2, u"#55667788");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::LogRedirect silence([](engine::LogLevel, std::string_view) {});
    const std::u16string text = engine::ToUtf16({reinterpret_cast<const char*>(data), size});

    Metadata metadata;
    std::vector<TextSection> sections = ParseMarkdown(text, Context(size % 2 == 0), &metadata);

    // Every construct needs one of these, so a text without them must come through as it is.
    const bool plain = !text.empty() && text.find_first_of(u"<{[`*#-_\r") == text.npos;
    if (plain && (sections.size() != 1 || sections.front().text != text))
        std::abort();
    std::ranges::for_each(sections, Read);
    return 0;
}
