/*
 * Sorts a slot folder's files into those that the farm takes in and those left out, each with its
 * reason. `FilesWithin` walks the folder in a fixed order and `Count` puts the files to a tally
 * that the caller may share between slots, so the order decides which of them still fit. Links and
 * bad names are turned away before the tally hears of them.
 */
#include "saves/files/slot_files.h"

#include "core/file_names.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"

#include <algorithm>

namespace qeld {

using engine::FileSystem;
using engine::Path;
using SaveLimits::EPast;

namespace {

bool IsCodeFile(std::string_view name) {
    // The game itself writes the builtins into a slot that lacks them, so alone they make no farm.
    return name.ends_with(CODE_EXTENSION) && name != BUILTINS_FILE;
}

bool IsTakenCodeName(std::string_view name) {
    // Expects a name that `IsCodeFile` passed: the subtraction would wrap around on one shorter
    // than the extension.
    const std::string_view stem = name.substr(0, name.size() - CODE_EXTENSION.size());
    return IsValidCodeFileName(stem) && SaveLimits::IsFileNameWithin(name);
}

void Count(const Path& file, std::string_view slot, SaveLimits::Tally& tally, SlotFiles& files) {
    if (!FileSystem::IsPlainFile(file)) {
        files.leftOut.push_back({file, EPast::Link});
        return;
    }
    const EPast past = tally.Add(slot, FileSystem::FileSize(file));
    if (past == EPast::Nothing)
        files.within.push_back(file);
    else
        files.leftOut.push_back({file, past});
}

} // namespace

bool HoldsAFarm(const Path& folder) {
    if (!FileSystem::FolderExists(folder))
        return false;
    if (FileSystem::FileExists(folder / SAVE_FILE))
        return true;
    return std::ranges::any_of(FileSystem::ListFiles(folder),
                               [](const Path& file) { return IsCodeFile(file.filename().string()); });
}

SlotFiles FilesWithin(const Path& folder, SaveLimits::Tally& tally) {
    const std::string slot = folder.filename().string();
    SlotFiles files;
    if (!FileSystem::FolderExists(folder))
        return files;
    for (const std::string_view own : {DirectoryBundle::SLOT_ID_FILE, SAVE_FILE}) {
        if (FileSystem::FileExists(folder / own))
            Count(folder / own, slot, tally, files);
    }
    for (const Path& file : FileSystem::ListFiles(folder)) {
        const std::string name = file.filename().string();
        if (!IsCodeFile(name))
            continue;
        // A link with a bad name goes on to `Count`, so it is reported as a link.
        if (FileSystem::IsPlainFile(file) && !IsTakenCodeName(name))
            files.leftOut.push_back({file, EPast::Name});
        else
            Count(file, slot, tally, files);
    }
    return files;
}

} // namespace qeld
