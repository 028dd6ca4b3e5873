#pragma once

#include "cloud/cloud_save_bridge.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widget.h"
#include "engine/scene/task.h"
#include "platform/native_files.h"

namespace qeld {

class CloudButton;
class CloudSaveView;
class ConflictScreen;
class LoadScreen;
class Menu;
class SimpleButton;
class SyncSweep;
class TitleWorkspace;

namespace engine {
class Node;
}

// The title page: the logo and the buttons, standing over the farm.
class MainMenu : public engine::Widget {
public:
    // On a canvas of its own under the menu's object. The bridge outlives the menu.
    static MainMenu& Create(Menu& menu, CloudSaveBridge& cloud);

    MainMenu(Menu& menu, CloudSaveBridge& cloud) : menu(menu), cloud(cloud) {}

    // The room between the logo and the buttons, in screen pixels. The farm shows through it where the
    // device draws the world behind the title.
    engine::Rect FarmOpening() const { return farmRoom->WorldRect(); }
    // The news windows over the title; null where the device shows no news.
    TitleWorkspace* News() const { return news.Get(); }

    // The game's shortcuts, which the slot screen holds off while it is open.
    engine::Ref<engine::Component> gameInput;
    // The device's file dialogs, for export and import.
    NativeFiles files;

    // The slot screen, made on first use.
    void OpenLoadScreen();
    // The cloud save page, made on first use.
    void OpenCloudSaveView();

private:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void AddButtons(engine::Node rows);
    void AddMobileButtons(engine::Node rows);
    void AttachVersionLabel(const SimpleButton& fontTemplate);
    void AddNews(engine::Node safeArea);
    engine::Task<> PressSaveButton(SimpleButton* button);
    void ShowCloudButton();
    void ShowCloudStanding();
    void ShowWhatASyncHolds();
    // A sync may be writing the slot folders that Play would read: a press during it is kept, and played
    // once the sync's result has been taken in. A retry of the device's own gives way to the player.
    void PressPlay();
    engine::Task<> PlayOnceTheSyncEndsAsync();
    void TurnOnCloudSave();
    engine::Task<> SyncFromTheMenuAsync(std::function<engine::Task<CloudSaveBridge::SyncResult>()> run);
    engine::Task<cloudsave::SharedSave> ShowConflictAsync(cloudsave::SharedConflict conflict,
                                                          engine::CancellationToken token);
    // The title's conflict screen, as the picker of the syncs that the title runs or lets run.
    CloudSaveBridge::Picker ConflictPicker();
    void OnCloudSaveSynced(const CloudSaveBridge::SyncResult& sync);
    bool CanShowANoticeNow() const;
    engine::Task<> ShowOwedNoticesAsync();
    engine::Task<> ShowNoticeAsync(int look, std::u16string headline, std::u16string body,
                                   std::u16string note);

    Menu& menu;
    engine::Ref<engine::RectTransform> farmRoom;
    CloudSaveBridge& cloud;
    engine::Ref<SimpleButton> playButton;
    engine::Ref<SyncSweep> playWaits;
    bool playPressWaits = false;
    engine::Ref<LoadScreen> loadScreen;
    engine::Ref<CloudButton> cloudButton;
    engine::Ref<CloudSaveView> cloudView;
    engine::Ref<ConflictScreen> conflictScreen;
    std::vector<engine::Subscription> cloudEvents;
    engine::Subscription saveFailedOwed;
    bool showingNotices = false;
    bool syncingFromTheMenu = false;
    engine::Ref<TitleWorkspace> news;
};

} // namespace qeld
