// Names that are safe as a file's or folder's name on every system that a save may travel to.
#pragma once

#include <string_view>

namespace qeld {

bool IsValidPortableFileName(std::string_view name);

// Also not the name of the builtins file, which lies beside the code files, and short enough that the
// temporary file a save writes beside it still has a name that every system allows.
bool IsValidCodeFileName(std::string_view name);

// Also short enough that the names of its backups and of the staging folders beside it are allowed.
bool IsValidSlotName(std::string_view name);

} // namespace qeld
