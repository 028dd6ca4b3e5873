/*
 * Runs the slot screen: reads the slots, shows them on cards and turns presses into slot changes
 * or events. After a creation or deletion through LoadScreenSaves, saves is brought into line and
 * sorted, and ShowSaves binds the cards to it again. saves[i] and cards[i] belong together by
 * index, so a reordered list needs that call before anything uses the pairs. The choice and the
 * pending operations are kept as slot names, because positions shift with sorting. Loading is left
 * to the subscriber of loadPressed, and Stay makes the screen usable again if the load falls
 * through.
 */
#include "menus/load_screen/load_screen.h"

#include "cloud/cloud_save_bridge.h"
#include "core/localization/game_culture.h"
#include "core/localization/localizer.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "menus/load_screen/delete_save_popup.h"
#include "menus/load_screen/rename_save_popup.h"
#include "menus/load_screen/save_actions_menu.h"
#include "platform/native_files.h"
#include "saves/files/save_folders.h"
#include "saves/transfer/save_transfer.h"
#include "ui/panels/cloud_save_notice.h"
#include "ui/panels/window_stack.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/simple_button.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;
using LoadScreenSaves::ERenameRefusal;

LoadScreen::LoadScreen(Parts parts)
    : FullScreenPanel("load_screen_title", PanelMetrics{.wideFrom = LoadScreenRules::Tuning().wideFrom}),
      parts(std::move(parts)) {}

std::vector<std::string> LoadScreen::Names() const {
    std::vector<std::string> names;
    for (const LoadScreenSaves::Save& save : saves)
        names.push_back(save.Name);
    return names;
}

void LoadScreen::OnEnable() {
    FullScreenPanel::OnEnable();
    syncingChanged = parts.cloud.syncingChanged.Subscribe([this] { ShowWhatASyncHolds(); });
    // ContentOf writes the current text colour into the card's numbers as hex, so a new theme
    // reaches them only through another Bind.
    themeChanged = ThemeManager::OnThemeChanged([this](const ColorTheme&) {
        for (size_t i = 0; i < saves.size() && i < cards.size(); ++i)
            cards[i]->Bind(ContentOf(saves[i]));
    });
    // Catches up with a sync that began or ended while the screen was disabled and not subscribed.
    ShowWhatASyncHolds();
}

void LoadScreen::OnDisable() {
    syncingChanged = {};
    themeChanged = {};
    FullScreenPanel::OnDisable();
}

void LoadScreen::OnDestroy() {
    // The popups sit on canvases beside the screen, not under it, so they would outlive it if they
    // were not destroyed here. Either may be missing by now.
    for (Component* popup :
         {static_cast<Component*>(renamePopup.Get()), static_cast<Component*>(deletePopup.Get())}) {
        if (popup)
            popup->Owner().Destroy();
    }
}

bool LoadScreen::Syncing() const {
    return parts.cloud.IsSyncing();
}

Task<> LoadScreen::ShowAsync() {
    if (IsOpen() || opening)
        co_return;
    // IsOpen is still false while the slots are being read, so this flag is what turns away a
    // second call during the wait.
    const Raised whileOpening(*this, &LoadScreen::opening);
    std::vector<LoadScreenSaves::Save> read = co_await LoadScreenSaves::ReadAsync();

    newGameLabel->SetText(Localizer::Localize("load_screen_new"));
    emptyHint->SetText(
        Format(Localizer::Localize("load_screen_no_saves_hint"), Localizer::Localize("load_screen_new")));
    saves = std::move(read);
    // The slot marked as current starts out chosen; without one nothing is chosen and the go
    // button is greyed.
    const auto current = std::ranges::find_if(saves, &LoadScreenSaves::Save::IsCurrent);
    chosen = current == saves.end() ? std::nullopt : std::optional(current->Name);
    leaving = deletedSinceOpen = creating = false;
    renaming.reset();

    ShowSaves();
    HoldTheGameInput();
    Open();
    // The fitting needs the bar's real width and gives up at zero, so it follows Open.
    FitNewGame();
    list->SetNormalizedPosition(Y, 1);
}

void LoadScreen::ShowSaves() {
    // With five slots after seven, the first five cards are bound and cards 5 and 6 are hidden. A
    // card is subscribed to once, when made, and serves different slots later, so the handlers ask
    // the pressed card for its name.
    while (cards.size() < saves.size()) {
        SaveCard& card =
            SaveCard::AddTo(Node(*content).Child("SaveCard").Min(X, 0).Preferred(X, 0).Flexible(X));
        Keep(card.onPressed.Subscribe([this](SaveCard& pressed) { HandleCardPressed(pressed); }));
        Keep(card.onDotsPressed.Subscribe([this](SaveCard& pressed) { HandleDotsPressed(pressed); }));
        cards.emplace_back(&card);
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        const bool shown = i < saves.size();
        cards[i]->Owner().SetActive(shown);
        if (shown)
            cards[i]->Bind(ContentOf(saves[i]));
    }
    empty->SetActive(saves.empty());
    ArrangeCards();
    ShowChosen();
}

SaveCard::Content LoadScreen::ContentOf(const LoadScreenSaves::Save& save) const {
    const std::string color = PortPalette::CurrentHex(PortColor::Text);
    return {.Name = save.Name,
            .Tag = save.IsCurrent ? Localizer::Localize("load_screen_current") : u"",
            .Unlocks = LoadScreenRules::CardNumber(save.Unlocks, color),
            .Hats = LoadScreenRules::CardNumber(save.Hats, color),
            .CodeFiles = LoadScreenRules::CardNumber(save.CodeFiles, color),
            .Saved = save.SavedUtc ? ToUtf16(FormatDateTime(*save.SavedUtc)) : u""};
}

// The pointer leads into saves and holds only until the list is changed or sorted.
const LoadScreenSaves::Save* LoadScreen::Find(std::string_view name) const {
    const auto found = std::ranges::find(saves, name, &LoadScreenSaves::Save::Name);
    return found == saves.end() ? nullptr : &*found;
}

void LoadScreen::ShowChosen() {
    const LoadScreenSaves::Save* save = chosen ? Find(*chosen) : nullptr;
    // A choice whose slot is no longer in the list is dropped here, so callers may set chosen
    // first and leave the check to this method.
    if (!save)
        chosen.reset();
    for (size_t i = 0; i < saves.size() && i < cards.size(); ++i)
        cards[i]->SetChosen(chosen && saves[i].Name == *chosen);
    goLabel->SetText(Localizer::Localize(LoadScreenRules::GoKey(save && save->IsCurrent)));
    ShowWhatASyncHolds();
    goGroup->SetAlpha(chosen ? 1 : tuning.greyedAlpha);
}

void LoadScreen::ShowWhatASyncHolds() {
    const bool syncing = Syncing();
    newGameButton->SetInteractable(!syncing);
    goButton->SetInteractable(!syncing && chosen);
    newGameButton->SetLabelFaded(syncing);
    goButton->SetLabelFaded(syncing);
    if (actionsMenu && actionsMenu->IsOpen())
        OpenActions(acting);
}

void LoadScreen::HandleCardPressed(SaveCard& card) {
    chosen = card.SaveName();
    ShowChosen();
}

void LoadScreen::HandleDotsPressed(SaveCard& card) {
    // The dots also choose their card, so the menu and the go button speak of the same slot.
    if (chosen != card.SaveName()) {
        chosen = card.SaveName();
        ShowChosen();
    }
    OpenActions(card.SaveName());
}

void LoadScreen::HandleGo() {
    if (!chosen || leaving || Syncing())
        return;
    const LoadScreenSaves::Save* save = Find(*chosen);
    // The current slot needs no load: the screen closes and play is announced. Another slot leaves
    // the screen open without input, and leaving holds off a second press and Back until the load
    // is settled.
    if (save && save->IsCurrent) {
        Close();
        playPressed.Raise();
        return;
    }
    leaving = true;
    SetTakesInput(false);
    loadPressed.Raise(*chosen);
}

void LoadScreen::Stay() {
    leaving = false;
    SetTakesInput(true);
}

void LoadScreen::OnBack() {
    // Back undoes one layer at a time: the menu first, then a popup or notice, which handles the
    // press itself, and the screen last.
    if (actionsMenu->IsOpen()) {
        actionsMenu->Close();
        return;
    }
    if (leaving || renamePopup->TakesEscape() || deletePopup->TakesEscape() || (notice && notice->IsOpen()) ||
        WindowStack::BackIsTakenFrom(*this))
        return;
    FullScreenPanel::OnBack();
}

void LoadScreen::OnClosed() {
    actionsMenu->Close();
    renamePopup->Close();
    deletePopup->Close();
    if (notice)
        notice->Close();
    GiveTheGameInputBackAsync();
    // Play opens the slot marked as played, which a deletion moves only when it took that slot away.
    const auto current = std::ranges::find_if(saves, &LoadScreenSaves::Save::IsCurrent);
    closed.Raise(deletedSinceOpen && current != saves.end() ? std::optional(current->Name) : std::nullopt);
}

void LoadScreen::HandleNewGame() {
    if (Syncing())
        return;
    // One popup serves both creating and renaming, and HandleRenamePressed looks at creating
    // first. Each way of opening it therefore sets its own state and clears the other.
    creating = true;
    renaming.reset();
    renamePopup->OpenToCreate(LoadScreenSaves::UnusedName());
}

void LoadScreen::HandleRenamePressed(const std::u16string& typed) {
    // A sync may have started after the popup opened, so the check made at opening is repeated
    // before anything changes on disk.
    if (Syncing())
        return;
    if (creating)
        return Create(typed);
    if (!renaming)
        return;
    const std::vector<std::string> names = Names();
    const LoadScreenSaves::NameOutcome outcome = LoadScreenSaves::Rename(*renaming, ToUtf8(typed), names);
    // A failed rename ends the attempt and closes the popup. Other refusals leave it open with
    // their reason, and renaming stays set so that the player can type another name.
    if (outcome.refusal == ERenameRefusal::Failed) {
        renaming.reset();
        renamePopup->Close();
    } else if (outcome.refusal != ERenameRefusal::None) {
        const std::optional<std::string_view> key = LoadScreenRules::RefusalKey(outcome.refusal);
        renamePopup->ShowRefusal(key ? Localizer::Localize(*key) : u"");
    } else {
        Rename(*renaming, outcome.name);
    }
}

void LoadScreen::Create(const std::u16string& typed) {
    const LoadScreenSaves::NameOutcome outcome = LoadScreenSaves::Create(ToUtf8(typed), Names());
    if (outcome.refusal != ERenameRefusal::None) {
        const std::optional<std::string_view> key = LoadScreenRules::RefusalKey(outcome.refusal);
        renamePopup->ShowRefusal(key ? Localizer::Localize(*key) : u"");
        return;
    }
    creating = false;
    renamePopup->Close();
    // Only the new slot is read from disk. It goes by outcome.name, the name the creation reports,
    // not by the typed text.
    saves.push_back(LoadScreenSaves::ReadOne(outcome.name));
    Sort();
    chosen = outcome.name;
    ShowSaves();
    ScrollTo(outcome.name);
}

void LoadScreen::Rename(const std::string& from, const std::string& to) {
    renaming.reset();
    renamePopup->Close();
    if (to == from)
        return;
    for (LoadScreenSaves::Save& save : saves) {
        if (save.Name == from)
            save.Name = to;
    }
    if (chosen == from)
        chosen = to;
    Sort();
    ShowSaves();
    ScrollTo(to);
}

void LoadScreen::HandleRename() {
    if (acting.empty() || Syncing())
        return;
    creating = false;
    renaming = acting;
    renamePopup->Open(acting);
}

void LoadScreen::HandleDelete() {
    const LoadScreenSaves::Save* save = Find(acting);
    if (!save || Syncing())
        return;
    deleting = acting;
    deletePopup->Open(ContentOf(*save));
}

void LoadScreen::HandleDeletePressed() {
    if (Syncing())
        return;
    // Taking the name out of deleting makes one confirmation good for one deletion; a repeated
    // event finds nothing and ends below.
    const std::optional<std::string> name = std::exchange(deleting, std::nullopt);
    const auto found = name ? std::ranges::find(saves, *name, &LoadScreenSaves::Save::Name) : saves.end();
    if (found == saves.end())
        return;
    const size_t index = static_cast<size_t>(found - saves.begin());
    // The neighbour is worked out while the slot is still listed and kept by name, as indexes
    // behind the slot shift once it is erased. It is handed to Delete and also becomes the choice
    // if the deleted slot was chosen.
    const std::optional<size_t> neighbour = LoadScreenRules::NeighbourOf(index, saves.size());
    const std::optional<std::string> next = neighbour ? std::optional(saves[*neighbour].Name) : std::nullopt;
    const bool wasCurrent = found->IsCurrent;
    if (!LoadScreenSaves::Delete(*name, next))
        return;

    deletedSinceOpen = true;
    // The event comes before the list is updated, so a handler that calls Names still finds the
    // deleted slot.
    if (wasCurrent)
        currentSaveDeleted.Raise();
    saves.erase(saves.begin() + static_cast<std::ptrdiff_t>(index));
    // The deletion may have moved the current slot, so the marks are set anew from ActiveSave.
    const std::string current = ActiveSave();
    for (LoadScreenSaves::Save& save : saves)
        save.IsCurrent = save.Name == current;
    Sort();
    if (chosen == name)
        chosen = next;
    ShowSaves();
    if (chosen)
        ScrollTo(*chosen);
}

void LoadScreen::Sort() {
    std::ranges::sort(saves, LoadScreenSaves::CompareForList);
}

void LoadScreen::HoldTheGameInput() {
    heldInput = parts.gameInput;
    if (!heldInput)
        return;
    // Remembers the earlier state, so that input which was already off is not turned on when the
    // screen closes.
    heldInputWasEnabled = heldInput->IsEnabled();
    heldInput->SetEnabled(false);
}

// A frame later, so that the Back that closed the screen does not reach the game as well.
Task<> LoadScreen::GiveTheGameInputBackAsync() {
    // Both values are taken before the wait, because a new opening would overwrite the members.
    const Ref<Component> held = std::exchange(heldInput, {});
    const bool wasEnabled = heldInputWasEnabled;
    co_await NextFrame();
    if (held && !held->IsEnabled() && !IsOpen())
        held->SetEnabled(wasEnabled);
}

} // namespace qeld
