#pragma once

#include "engine/base/ref.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"

#include <span>
#include <string>
#include <vector>

// The workspace's side of a save.
namespace qeld {

class CodeWindow;
class OpenSlot;
class Workspace;
class WorkspaceBase;

// The text of every code window.
CodeTexts CodeOf(const Workspace& workspace);

// The same for the save writer, converted again only for a window whose text changed since the last call:
// a late farm has hundreds of files, and a save on the main thread must not cost more for each.
class CodeTextCache {
public:
    SharedCodeTexts Take(const Workspace& workspace);

private:
    struct Converted {
        engine::Ref<const CodeWindow> window;
        std::uint64_t revision = 0;
        std::shared_ptr<const std::string> utf8;
    };
    std::map<std::string, Converted, std::less<>> converted;
};

// Fills in the record's lists of windows, back to front.
void RecordWindows(const Workspace& workspace, SaveGame& save);

// The view as it stands, and the screen it is on.
SavedView ViewOf(const Workspace& workspace);

// The saved view when it was left on a screen of this size, where the windows that it framed go back to their
// places as they were; none otherwise, or when the record makes no sense.
std::optional<SavedView> ViewForThisScreen(const std::optional<SavedView>& saved);

// Opens a window for each of the slot's code files and pages, as its record has them. The record comes from
// a file that anybody may have edited, so whatever in it makes no sense is skipped. Answers the windows that
// the record gives no place, to be placed as new ones once the player's view is back.
std::vector<std::string> RestoreWindows(Workspace& workspace, OpenSlot& slot);

// Minimises the open windows of the first list and docks each pair of open windows, first onto second.
void MinimizeAndDock(const WorkspaceBase& workspace, std::span<const std::string> minimized,
                     std::span<const Pair<std::string>> docked);

} // namespace qeld
