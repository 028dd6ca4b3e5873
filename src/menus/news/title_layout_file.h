#pragma once

#include "engine/base/files/file_system.h"

namespace qeld {

class TitleWorkspace;

// "Title.json" beside the save slots keeps the title's news windows, and which news the player has seen,
// from one start to the next.
engine::Path TitleSavePath();

// A failed write is logged; the layout is then simply not kept.
void SaveTitleSave(const TitleWorkspace& workspace, const engine::Path& path = TitleSavePath());
// Opens the saved windows where they were. A file that does not read is logged and changes nothing.
void LoadTitleSave(TitleWorkspace& workspace, const engine::Path& path = TitleSavePath());

} // namespace qeld
