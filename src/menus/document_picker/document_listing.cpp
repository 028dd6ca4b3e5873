/*
 * Reads a folder into sorted entries, words their sizes, keeps navigation at or below a root
 * folder, and copies a file in under a free name. The functions share no state, so each call looks
 * at the disk afresh. Whether a path lies below the root is decided on the normalised text of both
 * paths, without asking the disk; the way up and the shown name build on the same comparison.
 */
#include "menus/document_picker/document_listing.h"

#include "core/localization/game_culture.h"
#include "core/localization/localizer.h"
#include "engine/base/crypto.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"

#include <fmt/format.h>

namespace qeld::DocumentListing {

using engine::FileSystem;
using engine::Path;

namespace {

constexpr double KILO = 1024;

// Also keeps the temporary files of SaveCopy out of the list, as their names start with a dot.
bool Hidden(const Path& path) {
    return path.filename().native().starts_with('.');
}

bool HasExtension(const Path& path, std::string_view extension) {
    const std::string own = path.extension().native();
    // The extension is passed without its dot: "zip" fits "Save0.ZIP". Comparing sizes first also
    // keeps substr(1) from running on a file that has no extension, where it would throw.
    return own.size() == extension.size() + 1 && engine::EqualsIgnoringCase(own.substr(1), extension);
}

bool ByName(const Entry& a, const Entry& b) {
    if (a.folder != b.folder)
        return a.folder;
    const std::string x = engine::ToLower(a.name), y = engine::ToLower(b.name);
    // Names that differ only in case fall back to the exact spelling, so their order is fixed.
    return x != y ? x < y : a.name < b.name;
}

// With the decimal mark of the game's language: "1,5 MB" in German.
std::string OneDecimal(double value) {
    return FormatOneDecimal(value, GameCulture::Current());
}

} // namespace

std::vector<Entry> List(const Path& folder, std::string_view extension) {
    std::vector<Entry> entries;
    try {
        for (const Path& sub : FileSystem::ListFolders(folder)) {
            if (!Hidden(sub))
                entries.push_back({.name = sub.filename(), .folder = true});
        }
        for (const Path& file : FileSystem::ListFiles(folder)) {
            if (Hidden(file))
                continue;
            Entry entry{.name = file.filename(), .pickable = HasExtension(file, extension)};
            try {
                entry.size = FileSystem::FileSize(file);
                entry.modified = FileSystem::LastWriteTime(file);
            } catch (const engine::IoError&) {
                // Listed without its size and date.
            }
            entries.push_back(std::move(entry));
        }
    } catch (const engine::IoError&) {
        // Drops what was gathered so far too, so a folder is never listed by half.
        return {};
    }
    std::ranges::sort(entries, ByName);
    return entries;
}

std::u16string SizeText(std::uint64_t bytes) {
    const auto size = static_cast<double>(bytes);
    if (size < KILO)
        return engine::Format(Localizer::Localize("picker_size_b"), static_cast<std::int64_t>(bytes));
    if (size < KILO * KILO)
        return engine::Format(Localizer::Localize("picker_size_kb"), OneDecimal(size / KILO));
    return engine::Format(Localizer::Localize("picker_size_mb"), OneDecimal(size / (KILO * KILO)));
}

bool IsWithin(const Path& path, const Path& root) {
    const Path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
    // The root itself gives "." and counts as within. The whole first part is compared, so a
    // folder named "..old" is still inside.
    return !relative.empty() && *relative.begin() != "..";
}

std::string Shown(const Path& folder, const Path& root) {
    const Path base = root.lexically_normal();
    if (base == base.root_path())
        return folder.lexically_normal().string();
    const Path relative = folder.lexically_normal().lexically_relative(base);
    // A root written with a slash at its end has an empty file name, so its name comes from the
    // parent path. With the root /home/docs, the folder /home/docs/saves shows as docs/saves.
    Path named = base.filename().empty() ? base.parent_path().filename() : base.filename();
    return (relative.empty() || relative == "." ? named : named / relative).string();
}

std::optional<Path> FolderAbove(const Path& folder, const Path& root) {
    const Path normal = folder.lexically_normal();
    if (normal == root.lexically_normal() || !IsWithin(normal, root))
        return std::nullopt;
    Path above = normal.parent_path();
    // For "/a/b/" the parent path is "/a/b", the same folder, so a second step is needed. If that
    // leads out of the root, the last check answers none.
    if (normal.filename().empty())
        above = above.parent_path();
    return IsWithin(above, root) ? std::optional(above) : std::nullopt;
}

std::string FreeName(const Path& folder, std::string_view name) {
    const Path wanted(name);
    const std::string stem = wanted.stem(), extension = wanted.extension();
    std::string candidate(name);
    for (int k = 1;
         FileSystem::FileExists(folder / candidate) || FileSystem::FolderExists(folder / candidate); ++k)
        candidate = fmt::format("{} ({}){}", stem, k, extension);
    return candidate;
}

Path SaveCopy(const Path& source, const Path& folder, std::string_view name) {
    const std::string bytes = FileSystem::ReadBytes(source);
    // Written into the target folder itself, so the move that follows stays within one folder; the
    // new GUID keeps two copies under way apart.
    const Path temporary = folder / fmt::format(".{}.{}.tmp", name, engine::NewGuid());
    FileSystem::WriteNew(temporary, bytes);
    try {
        const Path target = folder / FreeName(folder, name);
        FileSystem::Move(temporary, target);
        return target;
    } catch (const engine::IoError&) {
        FileSystem::Remove(temporary);
        throw;
    }
}

} // namespace qeld::DocumentListing
