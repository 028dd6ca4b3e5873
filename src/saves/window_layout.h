#pragma once

#include "saves/files/save_folders.h"

// The workspace's side of a save.
namespace qeld {

class OpenSlot;
class Workspace;
struct SaveGame;

// The text of every code window.
CodeTexts CodeOf(const Workspace& workspace);

// Fills in the record's lists of windows.
void RecordWindows(const Workspace& workspace, SaveGame& save);

// Opens a window for each of the slot's code files and pages, as its record has them. The record comes from
// a file that anybody may have edited, so whatever in it makes no sense is skipped.
void RestoreWindows(Workspace& workspace, OpenSlot& slot);

} // namespace qeld
