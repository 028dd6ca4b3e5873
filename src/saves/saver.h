#pragma once

#include "engine/base/singleton.h"
#include "engine/scene/component.h"
#include "saves/files/code_file_watcher.h"
#include "saves/files/open_slot.h"
#include "saves/files/save_writer.h"
#include "saves/window_layout.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qeld {

class MainSim;
class Workspace;

// Turns the active slot into a running game, and the game back into files.
//
// A save takes from the game only what it writes and hands that to the writer, which writes it on a worker
// (`SaveWriter`). Its outcome comes back on the main thread at the next frame, or at once when a caller waits
// with `WaitForWrites`: only then are `Saved` or `saveFailed` raised. Whatever reads or changes the slot's
// files waits first: loading, a switch of slot, going to the background, closing, export, the cloud.
//
// Saving never throws: a failure is logged, raises `saveFailed`, and the farm is owed a save until one of the
// whole farm succeeds. Until the active slot has been loaded whole, every save fails without touching it.
class Saver : public engine::Component, public engine::Singleton<Saver> {
public:
    Saver(MainSim& sim, Workspace& workspace) : sim(sim), workspace(workspace) { Register(); }
    ~Saver() override;

    // Throws engine::JsonError for a damaged record; anything else means that the slot could not be read.
    void Load();
    // After a failed load, so that there is a farm behind the menu.
    void StartWithoutSave();

    // Each hands a save to the writer, which takes a backup first; false when the slot was never loaded, and
    // then nothing is written. Save writes the record and the code, the other two one of these.
    bool Save();
    bool SaveProgress() { return Write({.record = true}); }
    bool SaveCode() { return Write({.code = true}); }
    // Both, behind one backup; unlike Save it leaves the farm marked as changed.
    bool SaveAll() { return Write({.record = true, .code = true}); }

    // Blocks until every save handed over is on the disk and told; false when one of them failed.
    bool WaitForWrites();
    bool IsWriting() const { return writer.IsWriting(); }

    // A save failed, and no save of the record and the code together has succeeded since. Of the saves
    // whose outcome has been told.
    bool IsSaveOwed() const { return saveOwed; }

    void StopFileWatcher() { watcher.reset(); }
    // The view that the player left the loaded farm in, when that was on a screen of this size.
    std::optional<SavedView> ViewToComeBackTo() const;
    // The view that the player left it in on a screen of another size or scale, where the windows are placed
    // for this one as a turn from there places them.
    std::optional<SavedView> ViewLeftOnAnotherScreen() const;
    // The loaded farm's windows that its record gave no place, as one that was fullscreen when it was saved:
    // the view that comes back places them as new windows. Answers them once.
    std::vector<std::string> TakeWindowsToPlace() { return std::exchange(windowsToPlace, {}); }
    // The turn of the screen that the loaded farm was left in, to give back with its view; until then, saves
    // keep it as it was loaded. Answers it once.
    std::optional<SavedTurn> TakeTurnToResume() { return std::exchange(turnToResume, std::nullopt); }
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
    bool Write(Parts parts, bool tookDirty = false);
    SaveGame CreateSaveGame() const;
    bool TellOutcomes();

    void StartFileWatcher();
    void EnableDisableFileWatcher(std::string_view optionName);
    void ApplyCodeChanges();

    MainSim& sim;
    Workspace& workspace;
    std::shared_ptr<OpenSlot> slot;
    std::shared_ptr<const std::string> builtins;
    CodeTextCache codeTexts;
    WindowListCache windowLists;
    SaveWriter writer;
    // For each save with the writer, whether it took the farm's mark of a change, to put back if it fails.
    std::deque<bool> dirtyTaken;
    std::optional<CodeFileWatcher> watcher;
    bool saveOwed = false;
    // As the player last saw the farm in play; the menu's framings behind the title are not theirs to keep.
    std::optional<SavedView> playerView;
    std::vector<std::string> windowsToPlace;
    std::optional<SavedTurn> turnToResume;
    bool backupFailing = false;
};

// For whatever reads or changes the slots' files without the game's Saver at hand: whether its writer is
// busy, and a wait for it, which tells its outcomes. Both do nothing while no game runs. A task waits with
// `co_await engine::WaitUntil([] { return !SavesAreWriting(); })`.
bool SavesAreWriting();
void WaitForSaves();

} // namespace qeld
