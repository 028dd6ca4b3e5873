/*
 * Turns the folders under a saves root into slot names and shortens typed names to the allowed
 * length.
 */
#include "menus/save_chooser/save_chooser_rules.h"

#include "engine/base/log.h"
#include "engine/base/text/unicode.h"

namespace qeld::SaveChooserRules {

std::vector<std::string> ListSaves(const engine::Path& savesRoot) {
    std::vector<std::string> names;
    try {
        if (!engine::FileSystem::FolderExists(savesRoot))
            return names;
        for (const engine::Path& folder : engine::FileSystem::ListFolders(savesRoot)) {
            std::string name = folder.filename().string();
            if (!name.starts_with('.'))
                names.push_back(std::move(name));
        }
    } catch (const engine::IoError& failure) {
        // `names` is declared outside the try, so a listing that fails still returns whatever was
        // gathered before the failure, possibly nothing.
        engine::LogWarning("SaveChooser: the saves cannot be listed: {}", failure.what());
    }
    return names;
}

std::u16string CutName(std::u16string_view typed) {
    return std::u16string(engine::CutAtCodePoint(typed, MAX_NAME_SIZE));
}

} // namespace qeld::SaveChooserRules
