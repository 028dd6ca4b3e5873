#pragma once

#include "engine/base/ref.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"
#include "saves/files/save_writer.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace qeld::engine {
class Object;
}

// The workspace's side of a save.
namespace qeld {

class CodeWindow;
class IDocsWindowContent;
class OpenSlot;
class Window;
class Workspace;
class WorkspaceBase;

// The text of every code window.
CodeTexts CodeOf(const Workspace& workspace);

// The texts that changed since the last call, for the save writer, which keeps the rest: a late farm has
// hundreds of files, and a save on the main thread must not cost more for each. Only a text whose revision
// moved is converted again, and the windows are looked through afresh only when the workspace counts one
// opened, closed or named anew.
class CodeTextCache {
public:
    CodeChanges Take(const Workspace& workspace);

private:
    struct Converted {
        engine::Ref<const CodeWindow> window;
        std::string name;
        std::uint64_t revision = 0;
        std::shared_ptr<const std::string> utf8;
    };
    CodeChanges TakeAll(const Workspace& workspace);

    std::vector<Converted> converted;
    std::optional<std::uint64_t> windowsSeen;
};

// The window on each of the workspace's objects, and what it shows, found once for as long as the window
// lives: a search through an object's components costs more than all the rest of a walk over the windows.
class WindowFinder {
public:
    const Window* WindowOn(const engine::Object& object);
    // The code window or the page that it shows, if either.
    const CodeWindow* CodeOn(const Window& window);
    const IDocsWindowContent* PageOn(const Window& window);

    // Forgets the windows that have gone.
    void Prune();

private:
    struct Found {
        engine::Ref<const Window> window;
        const CodeWindow* code = nullptr;
        const IDocsWindowContent* page = nullptr;
    };
    // Null for an object that carries no window.
    const Found* Find(const engine::Object& object);

    std::unordered_map<const engine::Object*, Found> found;
};

// The record's lists of windows, back to front.
WindowLists RecordWindows(const Workspace& workspace);
WindowLists RecordWindows(const Workspace& workspace, WindowFinder& finder);

// The same, kept from one save to the next and walked again only when the workspace counts a change to a
// window since the last call.
class WindowListCache {
public:
    std::shared_ptr<const WindowLists> Take(const Workspace& workspace);

private:
    std::shared_ptr<const WindowLists> lists;
    std::optional<std::uint64_t> layoutSeen;
    WindowFinder finder;
};

// The view as it stands, and the screen it is on.
SavedView ViewOf(const Workspace& workspace);

// The saved view when it was left on a screen of this size and scale, where the windows that it framed go
// back to their places as they were; none otherwise, or when the record makes no sense.
std::optional<SavedView> ViewForThisScreen(const std::optional<SavedView>& saved, float canvasScale);

// The saved view when it makes sense but was left on a screen of another size or scale.
std::optional<SavedView> ViewFromAnotherScreen(const std::optional<SavedView>& saved, float canvasScale);

// The view and the windows that a save left on another screen, placed for this one as a turn from that
// screen places them: the same point of the farm at the centre, as much of it across the shorter side, and
// each window moved as little as keeps it on the screen, clear of the others' title bars.
void TurnFromAnotherScreen(Workspace& workspace, const SavedView& left);

// Opens a window for each of the slot's code files and pages, as its record has them. The record comes from
// a file that anybody may have edited, so whatever in it makes no sense is skipped. Answers the windows that
// the record gives no place, to be placed as new ones once the player's view is back.
std::vector<std::string> RestoreWindows(Workspace& workspace, OpenSlot& slot);

// The last turn of the screen as a save keeps it, by the windows' names; none before a first turn.
std::optional<SavedTurn> TurnOf(const Workspace& workspace);

// A turn that a save kept, given back once the saved view is, so that turning back gives what it gives
// without the restart. Left out where it was kept on another screen or names windows that are not open, as a
// record that anybody may have edited may.
void ResumeTurn(Workspace& workspace, const SavedTurn& turn);

// Minimises the open windows of the first list and docks each pair of open windows, first onto second.
void MinimizeAndDock(const WorkspaceBase& workspace, std::span<const std::string> minimized,
                     std::span<const Pair<std::string>> docked);

} // namespace qeld
