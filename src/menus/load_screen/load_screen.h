#pragma once

#include "engine/base/event.h"
#include "engine/scene/task.h"
#include "menus/load_screen/load_screen_rules.h"
#include "menus/load_screen/save_card.h"
#include "saves/slots/load_screen_saves.h"
#include "ui/panels/full_screen_panel.h"

#include <optional>
#include <string>
#include <vector>

namespace qeld {

namespace engine {
class CanvasGroup;
class Label;
class LayoutGroup;
class ScrollView;
} // namespace engine

class CloudSaveBridge;
class CloudSaveNotice;
class NativeFiles;
class DeleteSavePopup;
class RenameSavePopup;
class SaveActionsMenu;
class SimpleButton;

// The slots on phones and tablets: a card for each, a bar to start a new game or to play or load the chosen
// one, and per slot an actions menu to rename or delete it. It changes the folders through LoadScreenSaves
// and leaves what follows to its events; while a cloud sync runs it changes nothing.
//
// The cards are a pool: made when more are needed, hidden and bound anew otherwise.
class LoadScreen : public FullScreenPanel {
public:
    struct Parts {
        CloudSaveBridge& cloud;
        NativeFiles& files;
        // The game's shortcuts, off while the screen is open. It may be missing.
        engine::Ref<engine::Component> gameInput;
    };

    explicit LoadScreen(Parts parts);

    engine::Event<> playPressed;
    engine::Event<const std::string&> loadPressed;
    // With the chosen slot when one was deleted since the screen opened.
    engine::Event<const std::optional<std::string>&> closed;
    engine::Event<> currentSaveDeleted;

    // Reads the slots on a worker and opens. Does nothing while open or opening.
    engine::Task<> ShowAsync();

    // After a load whose switch of slot could not be made: the screen takes presses again.
    void Stay();

    const std::optional<std::string>& Chosen() const { return chosen; }
    std::vector<std::string> Names() const;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayoutChanged() override;
    void OnBack() override;
    void OnClosed() override;
    float WideFrom() const override { return tuning.wideFrom; }

private:
    // Clears a flag of the screen however the operation that set it ends. A task of the screen is ended with
    // it, and its locals are destroyed after it, so the flag is cleared only while the screen is there.
    class Raised {
    public:
        Raised(LoadScreen& screen, bool LoadScreen::* flag) : screen(screen), flag(flag) {
            screen.*flag = true;
        }
        ~Raised() {
            if (LoadScreen* stillThere = screen)
                stillThere->*flag = false;
        }
        Raised(const Raised&) = delete;
        Raised& operator=(const Raised&) = delete;

    private:
        engine::Ref<LoadScreen> screen;
        bool LoadScreen::* flag;
    };

    void BuildBar(engine::Node frame);
    void BindParts();

    void ShowSaves();
    SaveCard::Content ContentOf(const LoadScreenSaves::Save& save) const;
    void ShowChosen();
    void ShowWhatASyncHolds();
    void ArrangeCards();
    void MakeRow();
    void FitNewGame();
    void ScrollTo(std::string_view name);
    void OpenActions(std::string_view name);
    float SafeBottom() const;
    const LoadScreenSaves::Save* Find(std::string_view name) const;
    bool Syncing() const;

    void HandleCardPressed(SaveCard& card);
    void HandleDotsPressed(SaveCard& card);
    void HandleGo();
    void HandleNewGame();
    void HandleRenamePressed(const std::u16string& typed);
    void Create(const std::u16string& typed);
    void Rename(const std::string& from, const std::string& to);
    void HandleRename();
    void HandleDelete();
    void HandleDeletePressed();
    void Sort();

    void HandleExport();
    engine::Task<> ExportAsync(std::string name);
    engine::Task<> ImportAsync();
    engine::Task<> ShowNoticeAsync(std::string_view headlineKey, std::u16string body);

    void HoldTheGameInput();
    engine::Task<> GiveTheGameInputBackAsync();

    Parts parts;
    LoadScreenRules::Tuning tuning;

    engine::Ref<SimpleButton> newGameButton;
    engine::Ref<engine::LayoutGroup> newGameLayout;
    engine::Ref<engine::Label> newGameLabel;
    engine::Ref<engine::ScrollView> list;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::LayoutGroup> contentLayout;
    engine::Ref<engine::Object> empty;
    engine::Ref<engine::Label> emptyHint;
    engine::Ref<engine::RectTransform> bar;
    engine::Ref<SimpleButton> goButton;
    engine::Ref<engine::Label> goLabel;
    engine::Ref<engine::CanvasGroup> goGroup;
    engine::Ref<RenameSavePopup> renamePopup;
    engine::Ref<DeleteSavePopup> deletePopup;
    engine::Ref<SaveActionsMenu> actionsMenu;
    engine::Ref<CloudSaveNotice> notice;

    std::vector<LoadScreenSaves::Save> saves;
    std::vector<engine::Ref<SaveCard>> cards;
    std::vector<engine::Ref<engine::Object>> rows;
    std::vector<engine::Ref<engine::Object>> fillers;
    std::optional<std::string> chosen;
    std::string acting;
    std::optional<std::string> renaming;
    bool creating = false;
    std::optional<std::string> deleting;
    bool deletedSinceOpen = false;
    bool transferring = false;
    bool opening = false;
    bool leaving = false;
    engine::Ref<engine::Component> heldInput;
    bool heldInputWasEnabled = false;
    engine::Subscription syncingChanged;
    engine::Subscription themeChanged;
};

} // namespace qeld
