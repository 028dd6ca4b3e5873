#include "menus/menu.h"

#include "cloud/cloud_save_notices.h"
#include "content/catalogue/resource_manager.h"
#include "core/localization/game_culture.h"
#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "docs/window/external_links.h"
#include "engine/base/files/json.h"
#include "engine/base/text/format.h"
#include "engine/base/text/strings.h"
#include "engine/device/device.h"
#include "engine/scene/world.h"
#include "menus/loading_scene.h"
#include "menus/main_menu.h"
#include "menus/news/title_layout_file.h"
#include "menus/news/title_workspace.h"
#include "menus/save_chooser/save_chooser.h"
#include "platform/platform_manager.h"
#include "platform/sign_in/player_sign_in.h"
#include "render/camera/camera_controller.h"
#include "saves/files/backups.h"
#include "saves/files/save_folders.h"
#include "saves/files/saves_at_start.h"
#include "saves/saver.h"
#include "saves/slots/load_screen_saves.h"
#include "saves/window_layout.h"
#include "sim/achievements.h"
#include "sim/runners/main_sim.h"
#include "ui/panels/warning_popup.h"
#include "ui/sound/audio_event_manager.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window_face.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <vector>

namespace qeld {
namespace {

constexpr float CAMERA_HOLD_SECONDS = 0.5f;
// Shares of the height of the title's opening: the farm's size, and the height of its middle.
constexpr float TITLE_FARM_SIZE = 0.3f;
constexpr float TITLE_FARM_HEIGHT = 0.3f;
// The screens need this long to measure themselves after they were shown.
constexpr int SETTLING_FRAMES = 2;

std::u16string AboutSave(std::string_view key, const std::string& saveName, std::u16string_view detail = {}) {
    return engine::Format(Localizer::Localize(key), Localizer::CodeSpan(engine::ToUtf16(saveName)), detail);
}

std::u16string AboutRecovery(const std::string& saveName, const Recovery& recovery) {
    if (recovery.Outcome == ERecoveryOutcome::StartedAnew)
        return AboutSave("popup_warning_save_started_anew", saveName);
    if (recovery.Outcome == ERecoveryOutcome::Restored && recovery.BackupPlayedUtc) {
        const std::u16string played = engine::ToUtf16(FormatDateTime(*recovery.BackupPlayedUtc));
        return AboutSave("popup_warning_save_restored", saveName,
                         engine::ReplaceAll(played, u" ", u"\u00A0"));
    }
    return AboutSave("popup_warning_corrupted_save", saveName);
}

} // namespace

void Menu::Start() {
    ResourceManager::LoadAll();
    Achievements::LoadStats();
    const bool firstTime = !engine::FileSystem::FileExists(GetPathOfSaveFile(ActiveSave()));
    const bool loaded = LoadActiveSave();
    if (!loaded) {
        saver.StartWithoutSave();
        MarkFarmStale();
    }
    // On the screen that it was left on, a farm comes back to the view and the window places that the player
    // left it with; the framing of the first start is for another screen.
    if (const std::optional<SavedView> left = loaded ? saver.ViewToComeBackTo() : std::nullopt) {
        viewBeforeTitle = PlayerView{left->zoom, left->farmOffset};
        comesBackToSavedView = true;
    } else if (const std::optional<SavedView> other =
                   loaded ? saver.ViewLeftOnAnotherScreen() : std::nullopt) {
        viewBeforeTitle = PlayerView{other->zoom, other->farmOffset};
        comesFromAnotherScreen = true;
    }
    Open();
    TitleWorkspace* news = TitleNews();
    if (news)
        LoadTitleSave(*news);
    if (std::exchange(playOnArrival, false) && loaded) {
        newsOwed = true;
        newsFirstTime = firstTime;
        PlayOnArrival();
    } else if (news) {
        OpenLatestNews(firstTime);
    }
}

void Menu::Update() {
    if (!centerOnFarmWhileMenuOpen)
        return;
    if (PlatformManager::UsesMobileLayout())
        return workspace.framing.CenterCameraOnFarm();
    // Small and low in the opening, which leaves its drone and the piggy bank room about it.
    const engine::Rect opening = Owner().GetInChildren<MainMenu>()->FarmOpening();
    const engine::Vec2 center(opening.Center().x, opening.min.y + opening.Height() * TITLE_FARM_HEIGHT);
    const engine::Vec2 half(opening.Height() * TITLE_FARM_SIZE / 2);
    if (opening.Height() > 0)
        workspace.framing.ShowFarmIn({center - half, center + half});
}

// The start recovered the slot already where the device lets it; what still does not read stays unplayed.
bool Menu::LoadActiveSave() {
    const std::string saveName = ActiveSave();
    bool loaded = false;
    try {
        saver.Load();
        loaded = true;
    } catch (const engine::JsonError& failure) {
        if (PlatformManager::IsMobile() && IsSaveDataUnreadable(GameSaves(), saveName))
            return RecoverUnreadableSave(saveName, failure);
        engine::LogException(failure);
        ShowCorruptedSave(saveName);
    } catch (const std::exception& failure) {
        engine::LogException(failure);
        WarningPopup::Inst()->ShowMessage(AboutSave("popup_warning_failed_read_save", saveName));
    }
    if (loaded)
        TellWhatTheStartMended(saveName);
    return loaded;
}

// A slot that went bad after the start, as a download may bring it, is mended as the start mends.
bool Menu::RecoverUnreadableSave(const std::string& saveName, const std::exception& readFailure) {
    engine::LogWarning("The save {} could not be read: {}", saveName, readFailure.what());
    std::erase_if(savesAtStart.mended, [&](const SlotMendedAtStart& slot) { return slot.name == saveName; });
    SlotMendedAtStart mended = MendSlot(GameSaves(), saveName, EUnreadableRecords::Recover);
    bool loaded = false;
    if (mended.recovery.KeptAside)
        engine::CallLogged([&] {
            saver.Load();
            loaded = true;
        });
    if (!loaded) {
        WarningPopup::Inst()->ShowMessage(AboutRecovery(saveName, {ERecoveryOutcome::Failed}));
        return false;
    }
    savesAtStart.mended.push_back(std::move(mended));
    TellWhatTheStartMended(saveName);
    return true;
}

// Once a run, about the slot that opens; the other slots tell theirs when they are opened, if still due.
void Menu::TellWhatTheStartMended(const std::string& saveName) {
    const auto mended = std::ranges::find(savesAtStart.mended, saveName, &SlotMendedAtStart::name);
    if (mended == savesAtStart.mended.end())
        return;
    std::u16string message;
    if (mended->recovery.Outcome != ERecoveryOutcome::NotNeeded)
        message = AboutRecovery(saveName, mended->recovery);
    if (const std::optional<std::u16string> repaired = DescribeRepairs(mended->repairs))
        message += (message.empty() ? u"" : u"\n\n") + *repaired;
    savesAtStart.mended.erase(mended);
    if (!message.empty())
        WarningPopup::Inst()->ShowMessage(message);
}

// On a PC the player can get at the backups, so the game opens on the page that tells how.
void Menu::ShowCorruptedSave(const std::string& saveName) {
    const auto acknowledge = [this] {
        WarningPopup::Inst()->Close();
        if (PlatformManager::IsMobile())
            return Play();
        workspace.AddNewDocsWindow("docs/backup.md");
        Resume();
    };
    WarningPopup::Inst()->ShowPopup(AboutSave("popup_warning_corrupted_save", saveName),
                                    {{"ok", acknowledge}});
}

bool Menu::IsOpen() const {
    return Owner().IsActive();
}

void Menu::Open() {
    if (!IsOpen() && !farmIsStale) {
        sim.FinishSimulationStretch();
        saver.Save();
    }
    if (Window* fullscreen = Window::ActiveFullscreenWindow())
        fullscreen->ExitFullscreenReleasingFocus();
    pages.HideOptionsPage();
    pages.HideSaveChooserPage();
    if (!PlatformManager::UsesMobileLayout() && !IsOpen() && !centerOnFarmWhileMenuOpen) {
        viewBeforeTitle = PlayerView{workspace.ZoomFactor(), workspace.view.FarmOffset()};
        centerOnFarmWhileMenuOpen = true;
    }
    Show(true);
    if (newsOwed && TitleNews()) {
        newsOwed = false;
        OpenLatestNews(newsFirstTime);
    }
}

void Menu::Play() {
    if (!ReloadInsteadOfResume())
        Resume();
}

bool Menu::TrySave() {
    SaveTitleLayout();
    return !farmIsStale && saver.Save() && saver.WaitForWrites();
}

TitleWorkspace* Menu::TitleNews() const {
    const MainMenu* title = Owner().GetInChildren<MainMenu>();
    return title ? title->News() : nullptr;
}

void Menu::SaveTitleLayout() {
    if (const TitleWorkspace* news = TitleNews())
        SaveTitleSave(*news);
}

bool Menu::IsTitlePageShowing() const {
    return IsOpen() && !pages.CoversTitle();
}

void Menu::MarkFarmStale() {
    farmIsStale = true;
    if (pages.saveChooserPage)
        pages.saveChooserPage->ForgetSaves();
}

// The title measures itself in its first frame; then what the player moved nearly out of it comes back, and
// news that is new to them opens.
engine::Task<> Menu::OpenLatestNews(bool firstTime) {
    co_await engine::NextFrame();
    TitleWorkspace* news = TitleNews();
    if (!IsOpen() || !news)
        co_return;
    news->FitWindowsIntoContainer();
    news->OpenLatestNews(firstTime);
}

void Menu::Quit() {
    SaveTitleLayout();
    const auto quit = [] { engine::Device::Inst()->Quit(); };
    if (!sim.IsDirty() || farmIsStale)
        return quit();
    const auto saveAndQuit = [this, quit] {
        if (saver.Save() && saver.WaitForWrites())
            quit();
    };
    WarningPopup::Inst()->ShowPopup(u"popup_warning_exit_game",
                                    {{"save", saveAndQuit}, {"don't save", quit}});
}

// Touches nothing of the menu after a wait, so that it may go meanwhile.
engine::Task<> Menu::OpenAchievementsAsync() {
    PlatformHandler* handler = PlatformManager::Handler();
    if (!handler || !handler->SupportsAchievementsUI()) {
        engine::LogInfo("Achievements UI is only available on Android / iOS.");
        co_return;
    }
    if (PlayerSignIn* signIn = handler->SignIn(); signIn && !signIn->IsSignedIn()) {
        const SignInOutcome outcome = co_await signIn->SignInAsync();
        if (cloudNotices)
            cloudNotices->OweForTheSignIn(outcome);
        co_return;
    }
    const PlatformResult shown = co_await handler->ShowAchievementsAsync();
    if (!shown.Success() && shown.error != PlatformError::UserCanceled &&
        shown.error != PlatformError::Unavailable)
        engine::LogWarning("Achievements button failed: {}", shown.ToString());
}

void Menu::JoinDiscord() {
    if (!links.communityInvitation.empty())
        OpenExternalLink(links.communityInvitation);
}

bool Menu::ReloadSave(const std::string& saveName) {
    if (reloading)
        return true;
    // The next scene reads the slot's files.
    saver.WaitForWrites();
    // A farm played over a choice that the disk never took would be left at the next start for another, and
    // the saves made meanwhile would land where the player no longer looks: the farm in play stays, and the
    // player hears that the switch was not saved.
    if (const std::string played = ActiveSave();
        played != saveName && !OptionHolder::SetOption(ACTIVE_SAVE_OPTION, saveName)) {
        OptionHolder::SetOptionForTheRun(ACTIVE_SAVE_OPTION, played);
        if (cloudNotices)
            cloudNotices->OweTheSaveFailed(saveName, !CanWriteSaves());
        return false;
    }
    reloading = true;
    saver.StopFileWatcher();
    engine::World::Inst()->LoadScene(LoadingSceneController::SCENE_NAME);
    return true;
}

bool Menu::ReloadInsteadOfResume() {
    const bool switches = saveToPlay && *saveToPlay != ActiveSave() && LoadScreenSaves::Exists(*saveToPlay);
    // The farm in memory holds what its failed save did not write: it stays until that save is made.
    if (switches && !farmIsStale) {
        saver.WaitForWrites();
        if (saver.IsSaveOwed() && !(saver.Save() && saver.WaitForWrites()))
            return false;
    }
    // A switch that could not be made leaves the title standing with its notice.
    if (switches || farmIsStale)
        ReloadSave(switches ? *saveToPlay : ActiveSave());
    return switches || farmIsStale;
}

void Menu::Resume() {
    const bool framed = std::exchange(centerOnFarmWhileMenuOpen, false);
    // A turn is given back only with the view that it left on this screen.
    const std::optional<SavedTurn> turn = saver.TakeTurnToResume();
    const std::optional<SavedView> leftOnAnotherScreen =
        std::exchange(comesFromAnotherScreen, false) ? saver.ViewLeftOnAnotherScreen() : std::nullopt;
    if (const std::optional<PlayerView> view = std::exchange(viewBeforeTitle, std::nullopt); framed && view) {
        workspace.view.SetZoom(view->zoom);
        workspace.view.JumpToFarmOffset(view->farmOffset);
        Show(false);
        if (std::exchange(comesBackToSavedView, false)) {
            if (turn)
                ResumeTurn(workspace, *turn);
            // The rest stand as the player left them, also where the screen's edge cuts them.
            PlaceWindowsWithoutAPlace(saver.TakeWindowsToPlace());
            FitWindowsLargerThanTheScreen();
        } else if (leftOnAnotherScreen) {
            // The screen has changed since the save, as in a turn, and the windows move only as a turn moves
            // them.
            TurnFromAnotherScreen(workspace, *leftOnAnotherScreen);
            PlaceWindowsWithoutAPlace(saver.TakeWindowsToPlace());
        }
        AudioEventManager::CloseMenu();
        return;
    }
    if (framed) {
        workspace.view.SuppressAutoCameraMove(CAMERA_HOLD_SECONDS);
        // On a PC the title showed the farm small, between the logo and the buttons.
        if (!PlatformManager::UsesMobileLayout())
            workspace.framing.RecenterOnFarm();
    }
    Show(false);
    if (framed) {
        // On a phone or tablet it showed the whole farm, which a large one leaves too small for the windows:
        // the view zooms in around the drone and "main", which count once shown, as do the controls that the
        // windows keep clear of.
        if (PlatformManager::UsesMobileLayout()) {
            workspace.framing.KeepFirstWindowsInView();
            workspace.framing.ZoomInToReadingZoom();
        }
        KeepWindowsInViewOnceFramed();
    }
    AudioEventManager::CloseMenu();
}

// Windows are kept relative to the farm, which may have grown since they were placed, and the framing chose a
// new zoom for it: a window that the screen's edge cuts comes wholly into view, shrunk to fit where it must,
// to be taken by its title.
engine::Task<> Menu::KeepWindowsInViewOnceFramed() {
    co_await engine::WaitUntil([this] { return !workspace.view.IsPanningCamera(); });
    if (!IsOpen()) {
        std::vector<Window*> open;
        for (Window* window : workspace.OpenWindows()) {
            if (!window->IsMinimized())
                open.push_back(window);
        }
        FitWindowsToView(workspace, PlatformManager::UsesMobileLayout() ? workspace.framing.LeastReadingZoom()
                                                                        : WorkspaceView::MIN_ZOOM);
        KeepWindowsInView(workspace, WindowsOutOfView::OnlyCut);
        KeepSightsClear(workspace, Crowded::BesideTheView);
        // What this folded for want of room, as a new farm's first page on a nearly square screen, takes a
        // place of its own as the player unfolds it.
        for (Window* window : open)
            window->foldedForRoom = window->foldedForRoom || window->IsMinimized();
    }
}

// A window that was fullscreen when the farm was saved takes its first place now, as it would have on
// leaving fullscreen, clear of the drone and of the others' title bars.
void Menu::PlaceWindowsWithoutAPlace(std::span<const std::string> names) {
    workspace.view.camera.PlaceAtView();
    for (const std::string& name : names) {
        if (Window* window = workspace.GetOpenWindow(name); window && !window->DockedParent())
            PlaceNewWindow(workspace, *window);
    }
}

// No player sized these on this screen, whose edge stops the resize grip, at a zoom where windows still read:
// an edited record may hold them. One that the player zoomed in on until it outgrew the screen is the
// player's.
void Menu::FitWindowsLargerThanTheScreen() {
    // Half the zoom at which windows read, or the player's where that is farther out.
    constexpr float FARTHEST_SIZING_SHARE = 0.5f;
    const float zoom = workspace.ZoomFactor();
    const float farthest = std::min(zoom, FARTHEST_SIZING_SHARE * WindowFace::ReadingZoom()) / zoom;
    const engine::Vec2 screen = ScreenSafeArea().Size();
    std::vector<Window*> fitting;
    for (Window* window : workspace.OpenWindows()) {
        if (glm::all(glm::lessThanEqual(window->GetRect().WorldRect().Size() * farthest, screen)))
            fitting.push_back(window);
    }
    if (fitting.size() == workspace.OpenWindows().size())
        return;
    FitWindowsToView(workspace, workspace.ZoomFactor(), fitting);
    KeepWindowsInView(workspace, WindowsOutOfView::OnlyCut, fitting);
}

engine::Task<> Menu::PlayOnArrival() {
    if (viewBeforeTitle) {
        Play();
        co_return;
    }
    // Framed first, as the title frames the farm behind it, so that the windows are placed for the view that
    // the player is given, whichever way the farm was reached.
    if (PlatformManager::UsesMobileLayout())
        workspace.framing.CenterCameraOnFarm();
    Play();
    for (int frame = 0; frame <= SETTLING_FRAMES && !IsOpen() && PlatformManager::UsesMobileLayout();
         ++frame) {
        workspace.view.SuppressAutoCameraMove(CAMERA_HOLD_SECONDS);
        workspace.framing.CenterCameraOnFarm();
        workspace.framing.ZoomInToReadingZoom();
        co_await engine::NextFrame();
    }
    KeepWindowsInViewOnceFramed();
}

void Menu::Show(bool shown) {
    sim.SetMenuShown(shown);
    workspace.Owner().SetActive(!shown);
    for (engine::Object* canvas : uiCanvases)
        canvas->SetActive(!shown);
    Owner().SetActive(shown);
    AudioEventManager::SetGameStateParam(shown ? AudioGameState::Menu : AudioGameState::Play);
}

} // namespace qeld
