#pragma once

#include "docs/markdown/blocks.h"
#include "docs/markdown/sections.h"

namespace qeld {

// Everything that a page refers to, with all its research blocks open and no link hidden.
struct PageContents {
    // Of texts and of pictures.
    std::vector<std::string> links;
    // Paths as written, "video:" included.
    std::vector<std::string> pictures;
    // Of localised texts, and of research blocks.
    std::vector<std::string> keys;
    std::vector<std::string> unlocks;
    std::vector<ExampleBlock> examples;
    // Blocks in braces that would show nothing.
    std::vector<std::u16string> brokenBlocks;
    // The rich text of every label.
    std::vector<std::u16string> texts;
};

// Needs no screen. `localize` gives the text that stands in for a key.
inline PageContents ScanPage(std::u16string_view page, bool isMobile = true,
                             std::function<std::u16string(std::string_view)> localize = {}) {
    PageContents found;
    MarkdownContext context{.isMobile = isMobile};
    context.palette.roles.fill(u"#FFFFFFFF");
    context.localize = [&](std::string_view key) {
        found.keys.emplace_back(key);
        return localize ? localize(key) : std::u16string();
    };
    context.isLinkHidden = [&](std::string_view target) {
        found.links.emplace_back(target);
        return false;
    };
    context.isUnlocked = [&](std::string_view key) {
        found.unlocks.emplace_back(key);
        return true;
    };

    for (const TextSection& section : ParseMarkdown(page, context)) {
        if (section.type == SectionType::Image) {
            found.pictures.push_back(section.path);
            if (!section.link.empty())
                found.links.push_back(section.link);
        } else if (section.type == SectionType::Custom) {
            const BlockKind kind = KindOfBlock(section.text);
            const auto example =
                kind == BlockKind::CodeExample ? ReadExampleBlock(section.text) : std::nullopt;
            if (example)
                found.examples.push_back(*example);
            else if (kind == BlockKind::CodeExample || kind == BlockKind::Unknown)
                found.brokenBlocks.push_back(section.text);
        } else if (section.type != SectionType::HorizontalRule) {
            found.texts.insert(found.texts.end(), {section.text, section.rightText});
            found.texts.insert(found.texts.end(), section.columnItems.begin(), section.columnItems.end());
        }
    }
    return found;
}

} // namespace qeld
