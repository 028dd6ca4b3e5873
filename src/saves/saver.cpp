/*
 * Ties the running farm to its slot on the disk: it opens the slot into the simulation and the
 * workspace, hands snapshots to the writer, and tells the game what became of them. A save needs
 * `Load` first, since `Write` refuses when the active save is not the slot that is open. Handing a
 * save over says nothing yet of its success; that arrives through `TellOutcomes`, from `Update` or
 * from a wait. Each save handed over leaves one entry in `dirtyTaken`, which is matched with its
 * outcome by order alone.
 */
#include "saves/saver.h"

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "editor/window/code_window.h"
#include "engine/base/profiler.h"
#include "engine/base/text/unicode.h"
#include "engine/scene/time.h"
#include "saves/files/backups.h"
#include "saves/tutorial_progress.h"
#include "saves/window_layout.h"
#include "sim/runners/main_sim.h"
#include "ui/panels/warning_popup.h"
#include "workspace/window/window_face.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

constexpr std::string_view WATCHER_OPTION = "file watcher";
constexpr std::string_view AUTOSAVE_OPTION = "autosave";

constexpr engine::Vec2 FIRST_WINDOW_OFFSET{300, -150};
constexpr engine::Vec2 FIRST_PAGE_OFFSET{-300, 100};
// Small enough to leave the farm in view.
constexpr engine::Vec2 FIRST_PAGE_SIZE{470, 460};

} // namespace

Saver::~Saver() {
    writer.Wait();
    Unregister();
}

void Saver::OnCreated() {
    Keep(OptionHolder::OnOptionChanged.Subscribe(
        [this](std::string_view name) { EnableDisableFileWatcher(name); }));
}

void Saver::Update() {
    TellOutcomes();
    if (slot && workspace.Owner().IsActive())
        playerView = ViewOf(workspace);
    if (watcher)
        ApplyCodeChanges();
}

void Saver::Load() {
    // Saves still in flight may belong to the slot about to be opened, which has to be read as
    // they leave it.
    WaitForWrites();
    // Stays empty until the farm stands, so that if opening throws, `Write` refuses to save the
    // half-built workspace over the player's files.
    slot.reset();
    // The farm's windows and texts are taken afresh.
    codeTexts = {};
    windowLists = {};
    StopFileWatcher();
    auto opened = std::make_shared<OpenSlot>(ActiveSave());
    opened->record ? Resume(*opened) : StartNewGame(*opened);
    if (const std::optional<std::u16string> repaired = DescribeRepairs(opened->repairs))
        WarningPopup::Inst()->ShowMessage(*repaired);
    playerView = opened->record ? opened->record->view : std::nullopt;
    slot = std::move(opened);
    // The texts are converted while the farm opens, and not at its first autosave.
    writer.TakeIn(codeTexts.Take(workspace));
    if (!builtins)
        builtins = std::make_shared<const std::string>(Localizer::LoadBuiltins());

    farmReady.Raise();
    // Drops the mark that setting the farm up may have left, so that opening it does not count as
    // a change.
    sim.TakeDirty();
    EnableDisableFileWatcher(WATCHER_OPTION);
}

void Saver::StartWithoutSave() {
    sim.SetupSim({}, {}, false);
    farmReady.Raise();
}

void Saver::Resume(OpenSlot& opened) {
    const SaveGame& record = *opened.record;
    const bool isOld = record.version < SaveGame::CURRENT_VERSION;
    TutorialProgress::Load(record.tutorial);
    const ItemBlock items = ItemBlock::Deserialize(record.items);
    sim.SetupSim(record.unlocks, items, isOld);
    windowsToPlace = RestoreWindows(workspace, opened);
    turnToResume = record.turn;
    // The counters of what the farm holds come back with it.
    if (!items.IsEmpty())
        workspace.WindowsStandAsSaved();
    if (isOld) {
        workspace.AddNewDocsWindow("docs/patchnotes.md");
        WarningPopup::Inst()->ShowMessage(Localizer::Localize("popup_warning_old_save"));
    }
}

void Saver::StartNewGame(OpenSlot& opened) {
    sim.SetupSim({}, {}, false);
    windowsToPlace.clear();
    turnToResume.reset();
    // A slot can hold code without a record, when only the code was saved so far.
    RestoreWindows(workspace, opened);
    // Asked only after the restore, so that a window which came from the slot is not opened twice,
    // and an empty one does not take the place of a file that was left closed.
    if (!workspace.IsWindowOpen(NEW_FARM_WINDOW, true) && !opened.IsLeftClosed(NEW_FARM_WINDOW))
        workspace.OpenCodeWindow(std::string(NEW_FARM_WINDOW), u"", WindowFace::Spread(FIRST_WINDOW_OFFSET));
    TutorialProgress::StartNewGame();
    if (!TutorialProgress::MainDone())
        return;
    Window& docs =
        workspace.AddNewDocsWindow("docs/getting_started.md", WindowFace::Spread(FIRST_PAGE_OFFSET));
    docs.playerSetSize = WindowFace::Spread(FIRST_PAGE_SIZE);
    docs.UpdateSize();
    if (Window* main = workspace.GetOpenWindow(NEW_FARM_WINDOW))
        workspace.onboarding.BeginOnboardingLayout(&docs, main, false);
}

bool Saver::Save() {
    // Taken before the snapshot, so that what the farm's thread changes during the write stays marked.
    const bool wasDirty = sim.TakeDirty();
    const bool handed = Write({.record = true, .code = true}, wasDirty);
    // No outcome will come for a save that was refused, so the mark goes back here; for one handed
    // over, `TellOutcomes` puts it back on failure.
    if (!handed && wasDirty)
        sim.SetDirty();
    return handed;
}

bool Saver::Write(Parts parts, bool tookDirty) {
    const engine::ProfileSection section("Saver.Write");
    const std::string name = ActiveSave();
    if (!slot || slot->name != name) {
        engine::LogError("The save {} was never loaded, so it is not written.", name);
        saveOwed = true;
        saveFailed.Raise(name, false);
        return false;
    }
    SaveJob job{
        .name = name, .writesCode = parts.code, .builtins = builtins, .handedOver = engine::UtcTime::Now()};
    if (parts.record) {
        job.record = CreateSaveGame();
        job.windows = windowLists.Take(workspace);
    }
    writer.Hand(slot, std::move(job), codeTexts.Take(workspace));
    dirtyTaken.push_back(tookDirty);
    return true;
}

bool Saver::WaitForWrites() {
    writer.Wait();
    // Speaks only for outcomes not told before: a failure that `Update` already picked up no
    // longer makes this false.
    return TellOutcomes();
}

bool Saver::TellOutcomes() {
    bool allWritten = true;
    for (const SaveOutcome& outcome : writer.TakeOutcomes()) {
        // Outcomes come oldest first, as the marks were pushed. With the marks true and false, and
        // the first save failing, the farm is marked dirty again and a save is owed; if the second
        // then wrote both record and code, nothing is owed any more, yet the result is still
        // false.
        const bool tookDirty = !dirtyTaken.empty() && dirtyTaken.front();
        if (!dirtyTaken.empty())
            dirtyTaken.pop_front();
        if (!outcome.Succeeded()) {
            allWritten = false;
            if (tookDirty)
                sim.SetDirty();
            saveOwed = true;
            saveFailed.Raise(outcome.name, outcome.refused);
            continue;
        }
        if (outcome.wroteRecord && outcome.wroteCode)
            saveOwed = false;
        // A save that failed is told as such, whatever became of its backup.
        if (!outcome.backedUp && !std::exchange(backupFailing, true))
            backupFailed.Raise(outcome.name);
        // Remembers a run of failed backups so that it is told once: with backups failed, failed,
        // made and failed, the first and the last raise the event.
        backupFailing = !outcome.backedUp;
        Saved.Raise();
    }
    return allWritten;
}

SaveGame Saver::CreateSaveGame() const {
    MainSim::Progress progress = sim.GetProgress();
    SaveGame save{.items = progress.items.Serialize(),
                  .unlocks = std::move(progress.unlocks),
                  .tutorial = TutorialProgress::Serialize(),
                  .version = SaveGame::CURRENT_VERSION};
    save.view = workspace.Owner().IsActive() ? ViewOf(workspace) : playerView;
    // A turn from the record that is still waiting is written back as it was, so a save made
    // before it resumes does not lose it.
    save.turn = turnToResume ? turnToResume : TurnOf(workspace);
    return save;
}

std::optional<SavedView> Saver::ViewToComeBackTo() const {
    return ViewForThisScreen(playerView, workspace.view.CanvasScale());
}

std::optional<SavedView> Saver::ViewLeftOnAnotherScreen() const {
    return ViewFromAnotherScreen(playerView, workspace.view.CanvasScale());
}

void Saver::FollowRename(std::string_view from, std::string to) {
    // Jobs in the queue share this slot object, so its name may change only once they are done.
    WaitForWrites();
    if (!slot || slot->name != from)
        return;
    slot->name = std::move(to);
    if (watcher)
        StartFileWatcher();
}

void Saver::StartFileWatcher() {
    engine::CallLogged([&] { watcher.emplace(GetPathOfSaveDirectory(slot->name)); });
}

// The autosave would write over what an outside editor is working on, so each switches the other off.
void Saver::EnableDisableFileWatcher(std::string_view optionName) {
    if (!slot || (optionName != WATCHER_OPTION && optionName != AUTOSAVE_OPTION))
        return;
    // The option just changed wins. `Load` passes the watcher's name, so with both enabled as a
    // farm opens, the autosave is switched off, and for this run only.
    if (OptionHolder::IsEnabled(WATCHER_OPTION) && OptionHolder::IsEnabled(AUTOSAVE_OPTION))
        OptionHolder::SetOptionForTheRun(optionName == WATCHER_OPTION ? AUTOSAVE_OPTION : WATCHER_OPTION,
                                         std::string("disabled"));
    if (!OptionHolder::IsEnabled(WATCHER_OPTION))
        StopFileWatcher();
    else if (!watcher)
        StartFileWatcher();
}

void Saver::ApplyCodeChanges() {
    for (auto& [name, text] : watcher->TakeSettledChanges(engine::Time::UnscaledNow())) {
        const Window* window = workspace.GetOpenWindow(name);
        CodeWindow* code = window ? window->Content<CodeWindow>() : nullptr;
        // Our own writes come back too, and the player may have typed on since.
        if (!code || slot->IsOwnText(name, text))
            continue;
        if (const std::u16string edited = engine::ToUtf16(text); edited != code->Text())
            code->ApplyExternalCode(edited);
        // Noted even when the window already held this text. It comes last because it moves away
        // the text that the conversion above reads.
        slot->NoteOutsideEdit(name, std::move(text));
    }
}

bool SavesAreWriting() {
    // Without a saver nothing can be in flight, so callers need not check for one.
    const Saver* saver = Saver::Inst();
    return saver && saver->IsWriting();
}

void WaitForSaves() {
    if (Saver* saver = Saver::Inst())
        saver->WaitForWrites();
}

} // namespace qeld
