#pragma once

#include "engine/base/files/file_system.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the document picker shows of a folder, and where it may go: plain functions, so that they test without
// a screen.
namespace qeld::DocumentListing {

struct Entry {
    std::string name;
    bool folder = false;
    // A file of the kind asked for; the others show greyed.
    bool pickable = false;
    std::uint64_t size = 0;
    std::optional<engine::UtcTime> modified;
};

// Folders first, then files, each by name in any case; hidden files are left out. A folder that cannot be
// read lists nothing.
std::vector<Entry> List(const engine::Path& folder, std::string_view extension);

// "512 B", "3.4 KB", "12.0 MB", with the size keys of the interface's texts.
std::u16string SizeText(std::uint64_t bytes);

bool IsWithin(const engine::Path& path, const engine::Path& root);
// As the player sees it: from the root's own name on.
std::string Shown(const engine::Path& folder, const engine::Path& root);
// None at the root.
std::optional<engine::Path> FolderAbove(const engine::Path& folder, const engine::Path& root);

// The name itself when no file has it, else "Save0 (1).zip", "Save0 (2).zip" and so on.
std::string FreeName(const engine::Path& folder, std::string_view name);

// Copies the file under a name that no file in the folder has, through a temporary file, so that nothing is
// ever overwritten and no half file is left under the name. Answers the path written. Throws engine::IoError.
engine::Path SaveCopy(const engine::Path& source, const engine::Path& folder, std::string_view name);

} // namespace qeld::DocumentListing
