#pragma once

#include "engine/base/files/file_system.h"

#include <string>
#include <vector>

// What the PC's save chooser decides without a screen.
namespace qeld::SaveChooserRules {

inline constexpr size_t MAX_NAME_SIZE = 20;

// The slots' folders under `savesRoot`, in the order the file system lists them. The "." folders of an
// interrupted save or import are never slots; a missing folder holds none.
std::vector<std::string> ListSaves(const engine::Path& savesRoot);

// A typed name cut to MAX_NAME_SIZE units, never inside a surrogate pair.
std::u16string CutName(std::u16string_view typed);

} // namespace qeld::SaveChooserRules
