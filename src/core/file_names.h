// Names that are safe as a file's or folder's name on every system that a save may travel to.
#pragma once

#include <cstddef>
#include <string_view>

namespace qeld {

// In UTF-8 bytes. With ".py" and what the temporary name adds, this stays below the 255 that file systems
// allow.
inline constexpr size_t MAX_CODE_NAME_LENGTH = 200;
// In UTF-8 bytes: a backup's staging folder, ".<slot>.<32 digits>.tmp", adds the most, 38 of 255.
inline constexpr size_t MAX_SLOT_NAME_LENGTH = 217;

bool IsValidPortableFileName(std::string_view name);

// Also not the name of the builtins file, which lies beside the code files, and short enough that the
// temporary file a save writes beside it still has a name that every system allows.
bool IsValidCodeFileName(std::string_view name);

// Also short enough that the names of its backups and of the staging folders beside it are allowed.
bool IsValidSlotName(std::string_view name);

} // namespace qeld
