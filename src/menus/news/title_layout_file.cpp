/*
 * Saves the title's open news windows and the window history as JSON, and rebuilds them from it.
 * Page, position, size, docking parent and minimized state go into separate lists, joined by
 * window name. Loading opens the windows first, then docks and minimizes them, then merges the
 * history.
 */
#include "menus/news/title_layout_file.h"

#include "engine/base/log.h"
#include "menus/news/title_window.h"
#include "menus/news/title_workspace.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"
#include "saves/window_layout.h"
#include "workspace/window/window.h"

#include <map>
#include <set>

namespace qeld {
namespace {

template <class Value>
std::map<std::string, Value, std::less<>> ByName(const std::vector<Pair<Value>>& pairs) {
    std::map<std::string, Value, std::less<>> byName;
    // A key that appears twice keeps its last value.
    for (const Pair<Value>& pair : pairs)
        byName.insert_or_assign(pair.key, pair.value);
    return byName;
}

template <class Value>
Value Find(const std::map<std::string, Value, std::less<>>& byName, const std::string& name) {
    // A name without an entry gets an empty value. For position and size that equals the defaults
    // of OpenNewsWindow, so a window lacking both is placed by its page.
    const auto found = byName.find(name);
    return found == byName.end() ? Value{} : found->second;
}

TitleSave Capture(const TitleWorkspace& workspace) {
    TitleSave save;
    for (const Window* window : workspace.OpenWindows()) {
        const std::string& name = window->windowName;
        if (const TitleWindow* content = window->Content<TitleWindow>())
            save.openTitlePages.push_back({name, content->OpenPage()});
        save.openFilePositions.push_back({name, window->SaveAnchoredPosition()});
        save.openFileSizes.push_back({name, window->playerSetSize});
        if (const Window* parent = window->SaveDockedParent())
            save.dockedFiles.push_back({name, parent->windowName});
        if (window->IsMinimized())
            save.minimizedFiles.push_back(name);
    }
    save.windowHistory.assign(workspace.windowHistory.begin(), workspace.windowHistory.end());
    return save;
}

} // namespace

engine::Path TitleSavePath() {
    return SavesRoot() / "Title.json";
}

void SaveTitleSave(const TitleWorkspace& workspace, const engine::Path& path) {
    try {
        engine::FileSystem::CreateFolders(path.parent_path());
        engine::FileSystem::WriteAtomically(path, Capture(workspace).ToJson());
    } catch (const engine::IoError& failure) {
        engine::LogException(failure);
    }
}

void LoadTitleSave(TitleWorkspace& workspace, const engine::Path& path) {
    if (!engine::FileSystem::FileExists(path))
        return;
    TitleSave save;
    try {
        // Parsed in full before the workspace is touched, so a failure here leaves no
        // half-restored layout.
        save = TitleSave::Parse(engine::FileSystem::ReadText(path));
    } catch (const std::exception& failure) {
        engine::LogException(failure);
        return;
    }
    const auto positions = ByName(save.openFilePositions);
    const auto sizes = ByName(save.openFileSizes);
    const auto pages = ByName(save.openTitlePages);
    std::set<std::string, std::less<>> opened;
    for (const Pair<std::string>& entry : save.openTitlePages) {
        // A repeated name opens one window; a second call would open another under a generated
        // name. With entries A to x and A to y, one window A shows y, since ByName kept the last.
        if (opened.insert(entry.key).second)
            workspace.OpenNewsWindow(entry.key, Find(pages, entry.key), Find(positions, entry.key),
                                     Find(sizes, entry.key));
    }
    // Docking refers to parents by name, and a parent may be listed after its child, so this waits
    // until the loop has opened the windows.
    MinimizeAndDock(workspace, save.minimizedFiles, save.dockedFiles);
    // Adds to the history, which already holds the names that OpenNewsWindow entered above.
    workspace.windowHistory.insert(save.windowHistory.begin(), save.windowHistory.end());
}

} // namespace qeld
