/*
 * Shows a row for each save on the disk and carries out what the player asks of it. Show runs
 * Setup, which rebuilds the rows only when the list was forgotten or the device turned, and then
 * opens the page with the hotkeys held. Between rebuilds openOptions maps each save's name to its
 * row, and creating, renaming and deleting must change the map together with the disk. Loading
 * goes through Menu::ReloadSave, after a question when the farm in play has unsaved changes.
 */
#include "menus/save_chooser/save_chooser.h"

#include "core/localization/localizer.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "menus/menu.h"
#include "menus/save_chooser/save_chooser_rules.h"
#include "menus/save_chooser/save_option.h"
#include "menus/title/hotkey_hold.h"
#include "platform/platform_manager.h"
#include "saves/files/save_folders.h"
#include "saves/saver.h"
#include "saves/slots/load_screen_saves.h"
#include "sim/runners/main_sim.h"
#include "ui/panels/warning_popup.h"
#include "ui/widgets/colored_button.h"
#include "ui/widgets/templates.h"

#include <ranges>

namespace qeld {
namespace {

using engine::Anchor;

using engine::Object;
using engine::Y;

constexpr float MAX_WIDTH = 900;

// Without a platform handler the device counts as landscape.
bool DeviceIsLandscape() {
    const PlatformHandler* handler = PlatformManager::Handler();
    return !handler || handler->IsLandscape();
}

void ClosePopup() {
    WarningPopup::Inst()->Close();
}

} // namespace

SaveChooser& SaveChooser::Create(Object& parent, const Parts& parts) {
    return AddPortCanvas(parent, "SaveChooser", style::PANEL_ORDER).Add<SaveChooser>(parts);
}

// Menu, saver and sim are kept as plain references, so they must outlive the chooser.
SaveChooser::SaveChooser(const Parts& parts)
    : FullScreenPanel("save_chooser_title",
                      PanelMetrics{.landscapeMaxWidth = MAX_WIDTH, .squareMaxWidth = MAX_WIDTH}),
      menu(parts.menu),
      saver(parts.saver),
      sim(parts.sim),
      hotkeys(&parts.hotkeys) {}

void SaveChooser::OnCreated() {
    FullScreenPanel::OnCreated();
    const engine::Node frame(Frame());
    const engine::Node topBar =
        frame.Child("TopBar").Row({.spacing = style::GAP, .alignment = Anchor::MiddleLeft});
    SimpleButton& create = AddTextButton(topBar.Child("NewSave"), "save_chooser_new_save");
    Keep(create.onClick.Subscribe([this] { CreateNewSave(); }));
    SimpleButton& folder = AddTextButton(topBar.Child("OpenFolder"), "save_chooser_open_folder");
    Keep(folder.onClick.Subscribe([this] { OpenFolder(); }));
    const engine::Node list = frame.Child("Saves").Flexible(Y);
    // Setup and AddOption put the rows under this node, so OnCreated must have run before the
    // first Show.
    saveContent = &AddScrollList(list, {.spacing = style::SMALL_GAP, .expandWidth = true}).GetRect();
    scroll = list.GetObject().Get<engine::ScrollView>();
}

void SaveChooser::Show() {
    Setup(DeviceIsLandscape());
    // Held only when the page is not open yet. A second Show would otherwise remember the held
    // state as the former one, and closing would leave the hotkeys off.
    if (!IsOpen())
        hotkeysWereEnabled = HoldHotkeys(hotkeys);
    Open();
}

void SaveChooser::OnClosed() {
    GiveBackHotkeys(*this, hotkeys, hotkeysWereEnabled);
}

void SaveChooser::OnLayoutChanged() {
    // A turn while the page is closed is not lost, as the next Show compares the orientation
    // again.
    if (IsOpen())
        Setup(DeviceIsLandscape());
}

// Escape ends a rename before it closes the page.
void SaveChooser::OnBack() {
    for (const auto& [name, row] : openOptions) {
        // Returns without going on through the map, because an edit that ends in a rename changes
        // openOptions during the loop.
        if (row && row->IsEditing())
            return row->EditFinished();
    }
    FullScreenPanel::OnBack();
}

void SaveChooser::Setup(bool isLandscape) {
    // ForgetSaves clears hasSetup, which forces a new reading even when the orientation is the
    // same.
    if (hasSetup && isLandscape == wasPreviousLandscape)
        return;
    for (const auto& [name, row] : openOptions) {
        if (row)
            row->Owner().Destroy();
    }
    openOptions.clear();
    for (const std::string& name : SaveChooserRules::ListSaves(SavesRoot()))
        AddOption(name);
    wasPreviousLandscape = isLandscape;
    hasSetup = true;
}

SaveOption& SaveChooser::AddOption(const std::string& saveName) {
    SaveOption& row = SaveOption::Create(engine::Node(*saveContent), saveName, *this);
    openOptions[saveName] = &row;
    return row;
}

// Null for a name that has no row; unlike operator[], the lookup adds no entry.
SaveOption* SaveChooser::Row(std::string_view saveName) const {
    const auto found = openOptions.find(saveName);
    return found == openOptions.end() ? nullptr : found->second.Get();
}

std::vector<std::string> SaveChooser::Names() const {
    const auto names = openOptions | std::views::keys;
    return {names.begin(), names.end()};
}

std::string SaveChooser::GenerateUnusedSaveName() {
    return LoadScreenSaves::UnusedName();
}

void SaveChooser::LoadSave(const std::string& saveName) {
    // The farm in memory belongs to a deleted save here, so there is nothing to offer for saving
    // and no question is asked.
    if (menu.FarmIsStale()) {
        menu.ReloadSave(saveName);
        return;
    }
    if (!sim.IsDirty())
        return SwitchTo(saveName);
    // A failed save has told the player why, and the popup stays for another try.
    const auto save = [this, saveName] {
        // Switching waits for the writes to finish as well, so the game is not loaded anew while
        // the old farm is still being written. The name is captured by value, since the popup is
        // answered after LoadSave has returned.
        if (saver.Save() && saver.WaitForWrites())
            SwitchTo(saveName);
    };
    const auto discard = [this, saveName] { SwitchTo(saveName); };
    WarningPopup::Inst()->ShowPopup(u"popup_warning_load_game", {{"save", save}, {"don't save", discard}});
}

// Through the loading scene, which loads the game anew and goes straight into play.
void SaveChooser::SwitchTo(const std::string& saveName) {
    ClosePopup();
    menu.ReloadSave(saveName);
}

void SaveChooser::DeleteSave(const std::string& saveName) {
    // Checked before the popup opens; a name without a row is a caller's mistake, not a case for
    // the player.
    if (!Row(saveName))
        throw std::logic_error("tried to delete save that doesn't exist");
    const std::u16string message =
        engine::Format(Localizer::Localize("popup_warning_delete_save"), engine::ToUtf16(saveName));
    const auto remove = [this, saveName] {
        // The farm in memory would otherwise go on saving into the deleted save and bring it back.
        const bool wasActive = saveName == ActiveSave();
        // Qualified, since the plain name would mean this member function. When the deletion
        // fails, the row and its entry stay, so the list still matches the disk.
        if (qeld::DeleteSave(saveName)) {
            // Looked up again rather than captured, because the rows may have been rebuilt while
            // the popup was open.
            if (SaveOption* row = Row(saveName))
                row->Owner().Destroy();
            openOptions.erase(saveName);
            if (wasActive)
                menu.MarkFarmStale();
        }
        ClosePopup();
    };
    WarningPopup::Inst()->ShowPopup(message, {{"delete", remove}, {"cancel", ClosePopup}});
}

bool SaveChooser::RenameSave(const std::string& saveName, const std::string& newSaveName) {
    // The names of all rows go along, so the new one can be judged against the saves already
    // listed.
    const LoadScreenSaves::NameOutcome outcome = LoadScreenSaves::Rename(saveName, newSaveName, Names());
    if (outcome.refusal != LoadScreenSaves::ERenameRefusal::None) {
        engine::LogInfo("SaveChooser: the save {} keeps its name, since {} was refused.", saveName,
                        newSaveName);
        return false;
    }
    // The row is copied out before its entry goes, and the erase comes before the insert. If the
    // outcome has the same name as before, the reverse order would remove the entry just written.
    const engine::Ref<SaveOption> row = openOptions[saveName];
    openOptions.erase(saveName);
    openOptions[outcome.name] = row;
    if (row)
        row->Setup(outcome.name, *this);
    return true;
}

// A folder without a save file counts as unused, but it has a row already: that row is named anew.
void SaveChooser::CreateNewSave() {
    const std::string name = GenerateUnusedSaveName();
    SaveOption* row = Row(name);
    if (!row) {
        try {
            CreateNewSaveGame(name);
        } catch (const std::exception& failure) {
            // A failed creation is only logged; no row is added, so the list names no save that
            // was not made.
            engine::LogException(failure);
            return;
        }
        row = &AddOption(name);
        scroll->SetNormalizedPosition(Y, 0);
    }
    // Both a new row and one found again go straight into editing, so the player can replace the
    // generated name.
    row->Edit();
}

// Where nothing opens the folder, as on a system without a file manager's opener, the player is told where it
// lies.
void SaveChooser::OpenFolder() {
    PlatformHandler* handler = PlatformManager::Handler();
    const std::string folder = engine::FileSystem::DataFolder().string();
    // Without a handler nothing happens; the message is for a handler that reports failure.
    if (!handler || handler->OpenExternalPath(folder))
        return;
    WarningPopup::Inst()->ShowMessage(
        engine::Format(Localizer::Localize("save_chooser_folder_not_opened"), engine::ToUtf16(folder)));
}

} // namespace qeld
