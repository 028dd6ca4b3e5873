#pragma once

// Reads what a page writes between double braces, and the size in a picture's description.
//
//   {{output}}                        what the player's program prints
//   {{itemblock stats_sum}}           item counts; elements/item_block_source.h lists the kinds
//   {{codeexample {"autoplay": true}  a runnable example: CodeExampleSettings as JSON,
//   #SETUP                            optionally code that prepares its farm unseen,
//   till()
//   #CODE                             and the code that it shows
//   plant(Entities.Carrot)
//   }}

#include "docs/example/code_example_settings.h"

#include <optional>

namespace qeld {

enum class BlockKind { Unknown, Output, CodeExample, ItemBlock };

BlockKind KindOfBlock(std::u16string_view block);

struct ExampleBlock {
    CodeExampleSettings settings;
    std::u16string setupCode;
    std::u16string code;
};

// None without settings or code. Settings that cannot be read are logged, with the page's folder, and give
// the defaults.
std::optional<ExampleBlock> ReadExampleBlock(std::u16string_view block, std::string_view basePath = {});

// What "Farm|300x200" asks for. A side that is left out follows from the picture's shape.
struct PictureSize {
    std::optional<float> width{};
    std::optional<float> height{};
    // For a "|" that no number follows.
    bool fillsWidth = false;

    bool operator==(const PictureSize&) const = default;
};

PictureSize ReadPictureSize(std::u16string_view description);

// What follows "video:" in a picture's path; none for a still picture.
std::optional<std::string_view> VideoOfPath(std::string_view path);

} // namespace qeld
