#include "cloud/cloud_save_view.h"
#include "cloud/conflict_screen.h"
#include "cloud/sync_sweep.h"
#include "menus/main_menu.h"
#include "menus/menu.h"
#include "menus/title/cloud_button.h"
#include "ui/panels/cloud_save_notice.h"
#include "ui/panels/window_stack.h"
#include "ui/widgets/simple_button.h"
#include "ui/widgets/templates.h"

// The title's part in cloud saving: the cloud button and its look, the hold on Play while a sync runs, the
// syncs that belong to the title (turning cloud save on, and the one after a late sign-in), and the cloud
// notices owed, shown one after another.
namespace qeld {

using engine::Task;

void MainMenu::OpenCloudSaveView() {
    if (!cloudView) {
        cloudView =
            &AddPortCanvas(menu.Owner(), "CloudSaveView", style::PANEL_ORDER).Add<CloudSaveView>(cloud);
        Keep(cloudView->synced.Subscribe(
            [this](const CloudSaveBridge::SyncResult& sync) { OnCloudSaveSynced(sync); }));
        cloud.SetViewPicker(ConflictPicker());
    }
    cloudView->ShowAsync();
}

// Hidden only while a service exists and cloud save has not been turned on yet; without a service it
// shows the cloud out of reach.
void MainMenu::ShowCloudButton() {
    if (!cloudButton)
        return;
    cloudButton->Owner().SetActive(cloud.IsOn() || !cloud.HasService());
    ShowCloudStanding();
}

void MainMenu::ShowCloudStanding() {
    if (cloudButton)
        cloudButton->SetLook(cloud.Look());
}

void MainMenu::ShowWhatASyncHolds() {
    if (!playButton)
        return;
    playButton->SetLabelFaded(cloud.HoldsPlay() && !playPressWaits);
}

void MainMenu::PressPlay() {
    if (!cloud.IsSyncing() && !syncingFromTheMenu)
        return menu.Play();
    cloud.GiveWayToThePlayer();
    if (std::exchange(playPressWaits, true))
        return;
    ShowWhatASyncHolds();
    if (playWaits)
        playWaits->Begin();
    PlayOnceTheSyncEndsAsync();
}

// The menu takes a sync's result in a frame after the sync ended; the farm that it marked stale is then
// loaded afresh.
Task<> MainMenu::PlayOnceTheSyncEndsAsync() {
    co_await engine::WaitUntil([this] { return !cloud.IsSyncing() && !syncingFromTheMenu; });
    co_await engine::NextFrame();
    playPressWaits = false;
    if (playWaits)
        playWaits->Finish();
    ShowWhatASyncHolds();
    if (IsActiveAndEnabled() && menu.IsTitlePageShowing())
        menu.Play();
}

void MainMenu::TurnOnCloudSave() {
    if (syncingFromTheMenu || cloud.IsOn() || !cloud.HasService() || !IsActiveAndEnabled() ||
        !menu.IsTitlePageShowing())
        return;
    SyncFromTheMenuAsync([this] {
        return cloud.TurnOnAsync(cloud.SyncNowTimeLimitSeconds(), CloudSaveBridge::ESyncCaller::MainMenu,
                                 ConflictPicker());
    });
}

void MainMenu::Update() {
    if (syncingFromTheMenu)
        return;
    if (!cloud.IsOn() && cloud.HasService()) {
        TurnOnCloudSave();
        if (cloud.IsOn())
            ShowCloudButton();
        return;
    }
    if (cloud.LateSignInSyncIsDue() && IsActiveAndEnabled() && menu.IsTitlePageShowing())
        SyncFromTheMenuAsync([this] { return cloud.SyncAfterALateSignInAsync(ConflictPicker()); });
}

Task<> MainMenu::SyncFromTheMenuAsync(std::function<Task<CloudSaveBridge::SyncResult>()> run) {
    syncingFromTheMenu = true;
    const engine::Ref<engine::Component> input = gameInput;
    const bool inputWasEnabled = input && input->IsEnabled();
    if (input)
        input->SetEnabled(false);
    CloudSaveBridge::SyncResult sync;
    try {
        sync = co_await run();
        co_await engine::NextFrame();
    } catch (...) {
        syncingFromTheMenu = false;
        if (input)
            input->SetEnabled(inputWasEnabled);
        throw;
    }
    syncingFromTheMenu = false;
    if (input && !input->IsEnabled())
        input->SetEnabled(inputWasEnabled);
    ShowCloudButton();
    OnCloudSaveSynced(sync);
}

CloudSaveBridge::Picker MainMenu::ConflictPicker() {
    return [this](cloudsave::SharedConflict conflict, engine::CancellationToken token) {
        return ShowConflictAsync(std::move(conflict), std::move(token));
    };
}

Task<cloudsave::SharedSave> MainMenu::ShowConflictAsync(cloudsave::SharedConflict conflict,
                                                        engine::CancellationToken token) {
    if (!conflictScreen)
        conflictScreen =
            &AddPortCanvas(menu.Owner(), "ConflictScreen", style::PANEL_ORDER).Add<ConflictScreen>();
    co_return co_await conflictScreen->ChooseAsync(std::move(conflict), std::move(token));
}

// The farm in memory no longer stands for what the folders hold: the next Play loads it again, and no
// save writes the old farm over the pulled one.
void MainMenu::OnCloudSaveSynced(const CloudSaveBridge::SyncResult& sync) {
    if (sync.SavesChanged)
        menu.MarkFarmStale();
    ShowOwedNoticesAsync();
}

bool MainMenu::CanShowANoticeNow() const {
    if (cloud.notices.SaveFailedIsOwed())
        return true;
    return cloud.notices.AnyOwed() && IsActiveAndEnabled() && menu.IsTitlePageShowing();
}

Task<> MainMenu::ShowNoticeAsync(int look, std::u16string headline, std::u16string body,
                                 std::u16string note) {
    // Beside the menu rather than in it: a failed save is told while the player plays, with the menu hidden.
    engine::Object& beside = menu.Owner().Parent() ? *menu.Owner().Parent() : menu.Owner();
    auto& notice = AddPortCanvas(beside, "CloudNotice", style::POPUP_ORDER).Add<CloudSaveNotice>();
    const engine::Ref<CloudSaveNotice> shown = &notice;
    co_await notice.ShowAsync(static_cast<CloudSaveNotice::ELook>(look), headline, body, note);
    if (shown)
        shown->Owner().Destroy();
}

// One after another, each closed before the next.
Task<> MainMenu::ShowOwedNoticesAsync() {
    if (showingNotices || !cloud.notices.AnyOwed())
        co_return;
    showingNotices = true;
    const engine::Ref<MainMenu> self = this;
    while (self && cloud.notices.AnyOwed() && !CanShowANoticeNow())
        co_await engine::NextFrame();
    using Look = CloudSaveNotice::ELook;
    while (self && CanShowANoticeNow()) {
        CloudSaveNotices& owed = cloud.notices;
        const bool refused = owed.SaveFailedWasRefused();
        if (const std::optional<std::string> save = owed.TakeSaveFailed())
            co_await ShowNoticeAsync(int(Look::Warning), {},
                                     CloudSaveNotices::SaveFailedMessage(*save, refused), {});
        else if (owed.TakeSignInFailed())
            co_await ShowNoticeAsync(int(Look::Warning), {}, CloudSaveNotices::SignInFailedMessage(), {});
        else if (const std::optional<OwnerChangeNotice> change = owed.TakeAccountChange())
            co_await ShowNoticeAsync(int(Look::Info), CloudSaveNotices::AccountChangeHeadline(*change),
                                     CloudSaveNotices::AccountChangeBody(*change),
                                     CloudSaveNotices::AccountChangeUnsentLine(*change).value_or(u""));
        else if (owed.TakeNewerSave())
            co_await ShowNoticeAsync(int(Look::Warning), StandingHeadline(EStanding::NewerSave),
                                     StandingBody(EStanding::NewerSave, cloud.CompressedSize()), {});
        else
            break;
    }
    if (self)
        showingNotices = false;
}

void MainMenu::OnEnable() {
    WindowStack::SetMenuUi(Owner().Get<engine::CanvasGroup>());
    cloudEvents.push_back(cloud.standingChanged.Subscribe([this] { ShowCloudStanding(); }));
    cloudEvents.push_back(cloud.syncingChanged.Subscribe([this] { ShowWhatASyncHolds(); }));
    cloudEvents.push_back(cloud.notices.signInFailedOwed.Subscribe([this] { ShowOwedNoticesAsync(); }));
    cloudEvents.push_back(cloud.retried.Subscribe([this](const CloudSaveBridge::SyncResult& sync) {
        ShowCloudButton();
        OnCloudSaveSynced(sync);
    }));
    cloud.LetRetriesReplaceTheFarm(ConflictPicker());
    ShowCloudStanding();
    ShowWhatASyncHolds();
    TurnOnCloudSave();
    ShowCloudButton();
    ShowOwedNoticesAsync();
}

void MainMenu::OnDestroy() {
    if (cloudView)
        cloud.SetViewPicker(nullptr);
}

void MainMenu::OnDisable() {
    cloud.LetRetriesReplaceTheFarm(nullptr);
    cloudEvents.clear();
    WindowStack::ClearMenuUi(Owner().Get<engine::CanvasGroup>());
}

} // namespace qeld
