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

void Saver::OnCreated() {
    Keep(OptionHolder::OnOptionChanged.Subscribe(
        [this](std::string_view name) { EnableDisableFileWatcher(name); }));
}

void Saver::Update() {
    if (slot && workspace.Owner().IsActive())
        playerView = ViewOf(workspace);
    if (watcher)
        ApplyCodeChanges();
}

void Saver::Load() {
    slot.reset();
    StopFileWatcher();
    OpenSlot opened(ActiveSave());
    opened.record ? Resume(opened) : StartNewGame(opened);
    if (const std::optional<std::u16string> repaired = DescribeRepairs(opened.repairs))
        WarningPopup::Inst()->ShowMessage(*repaired);
    playerView = opened.record ? opened.record->view : std::nullopt;
    slot = std::move(opened);

    farmReady.Raise();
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
    sim.SetupSim(record.unlocks, ItemBlock::Deserialize(record.items), isOld);
    windowsToPlace = RestoreWindows(workspace, opened);
    if (isOld) {
        workspace.AddNewDocsWindow("docs/patchnotes.md");
        WarningPopup::Inst()->ShowMessage(Localizer::Localize("popup_warning_old_save"));
    }
}

void Saver::StartNewGame(OpenSlot& opened) {
    sim.SetupSim({}, {}, false);
    windowsToPlace.clear();
    // A slot can hold code without a record, when only the code was saved so far.
    RestoreWindows(workspace, opened);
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
    const bool saved = SaveAll();
    if (!saved && wasDirty)
        sim.SetDirty();
    return saved;
}

bool Saver::Write(Parts parts) {
    const engine::ProfileSection section("Saver.Write");
    const std::string name = ActiveSave();
    bool backedUp = false;
    try {
        if (!slot || slot->name != name)
            throw std::runtime_error("The save " + name + " was never loaded, so it is not written.");
        const CodeTexts code = CodeOf(workspace);
        backedUp = TryCreateBackupSnapshot(name);
        if (parts.record)
            slot->WriteSaveGame(CreateSaveGame(), code);
        if (parts.code)
            slot->WriteCodeFiles(code, Localizer::LoadBuiltins());
    } catch (const engine::IoError& failure) {
        engine::LogException(failure);
        saveOwed = true;
        saveFailed.Raise(name, failure.IsRefused());
        return false;
    } catch (const std::exception& failure) {
        engine::LogException(failure);
        saveOwed = true;
        saveFailed.Raise(name, false);
        return false;
    }
    if (parts.record && parts.code)
        saveOwed = false;
    // A save that failed is told as such, whatever became of its backup.
    if (!backedUp && !std::exchange(backupFailing, true))
        backupFailed.Raise(name);
    backupFailing = !backedUp;
    Saved.Raise();
    return true;
}

SaveGame Saver::CreateSaveGame() const {
    MainSim::Progress progress = sim.GetProgress();
    SaveGame save{.items = progress.items.Serialize(),
                  .unlocks = std::move(progress.unlocks),
                  .tutorial = TutorialProgress::Serialize(),
                  .version = SaveGame::CURRENT_VERSION};
    RecordWindows(workspace, save);
    save.view = workspace.Owner().IsActive() ? ViewOf(workspace) : playerView;
    return save;
}

std::optional<SavedView> Saver::ViewToComeBackTo() const {
    return ViewForThisScreen(playerView);
}

void Saver::FollowRename(std::string_view from, std::string to) {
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
    if (OptionHolder::IsEnabled(WATCHER_OPTION) && OptionHolder::IsEnabled(AUTOSAVE_OPTION))
        OptionHolder::SetOption(optionName == WATCHER_OPTION ? AUTOSAVE_OPTION : WATCHER_OPTION,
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
        slot->NoteOutsideEdit(name, std::move(text));
    }
}

} // namespace qeld
