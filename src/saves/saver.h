#pragma once

#include "engine/base/singleton.h"
#include "engine/scene/component.h"
#include "saves/files/code_file_watcher.h"
#include "saves/files/open_slot.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qeld {

class MainSim;
class Workspace;

// Turns the active slot into a running game, and the game back into files.
//
// Saving never throws: a failure is logged, raises `saveFailed` and answers false, and the farm is owed a
// save until one of the whole farm succeeds. Until the active slot has been loaded whole, every save fails
// without touching it.
class Saver : public engine::Component, public engine::Singleton<Saver> {
public:
    Saver(MainSim& sim, Workspace& workspace) : sim(sim), workspace(workspace) { Register(); }
    ~Saver() override { Unregister(); }

    // Throws engine::JsonError for a damaged record; anything else means that the slot could not be read.
    void Load();
    // After a failed load, so that there is a farm behind the menu.
    void StartWithoutSave();

    // Each takes a backup first. Save writes the record and the code, the other two one of these.
    bool Save();
    bool SaveProgress() { return Write({.record = true}); }
    bool SaveCode() { return Write({.code = true}); }
    // Both, behind one backup; unlike Save it leaves the farm marked as changed.
    bool SaveAll() { return Write({.record = true, .code = true}); }

    // A save failed, and no save of the record and the code together has succeeded since.
    bool IsSaveOwed() const { return saveOwed; }

    void StopFileWatcher() { watcher.reset(); }
    // The view that the player left the loaded farm in, when that was on a screen of this size.
    std::optional<SavedView> ViewToComeBackTo() const;
    // The loaded farm's windows that its record gave no place, as one that was fullscreen when it was saved:
    // the view that comes back places them as new windows. Answers them once.
    std::vector<std::string> TakeWindowsToPlace() { return std::exchange(windowsToPlace, {}); }
    void FollowRename(std::string_view from, std::string to);

    // There is a farm now, and whatever shows its research or items can be set up.
    engine::Event<> farmReady;
    // The slot's name, and whether the device refused the game its files, as a read-only folder does.
    engine::Event<std::string_view, bool> saveFailed;
    // The slot's name, once when its backups begin to fail: the saves go on without them.
    engine::Event<std::string_view> backupFailed;

private:
    struct Parts {
        bool record = false;
        bool code = false;
    };

    void OnCreated() override;
    void Update() override;

    void Resume(OpenSlot& opened);
    void StartNewGame(OpenSlot& opened);
    bool Write(Parts parts);
    SaveGame CreateSaveGame() const;

    void StartFileWatcher();
    void EnableDisableFileWatcher(std::string_view optionName);
    void ApplyCodeChanges();

    MainSim& sim;
    Workspace& workspace;
    std::optional<OpenSlot> slot;
    std::optional<CodeFileWatcher> watcher;
    bool saveOwed = false;
    // As the player last saw the farm in play; the menu's framings behind the title are not theirs to keep.
    std::optional<SavedView> playerView;
    std::vector<std::string> windowsToPlace;
    bool backupFailing = false;
};

} // namespace qeld
