#pragma once

#include "engine/scene/component.h"
#include "engine/scene/task.h"
#include "menus/menu_container.h"
#include "menus/title/menu_links.h"
#include "workspace/overlays.h"

#include <optional>
#include <span>
#include <string>

namespace qeld {

class CloudSaveNotices;
class MainSim;
class Saver;
struct SavesAtStart;
class TitleWorkspace;
class Workspace;

// Starts the game on the active save, and takes the player into it, back out and out of the app.
//
// Its object holds the menu's pages, and is active exactly while the menu shows. Simulated time stands still
// meanwhile, and nothing is saved.
class Menu : public engine::Component, public IGameMenu {
public:
    // `playOnArrival` is the loading scene's word that it loaded this game to be played; the menu takes it,
    // as it takes the word of what the start mended in the saves.
    Menu(MainSim& sim, Workspace& workspace, Saver& saver, bool& playOnArrival, SavesAtStart& savesAtStart)
        : sim(sim),
          workspace(workspace),
          saver(saver),
          playOnArrival(playOnArrival),
          savesAtStart(savesAtStart) {}

    // The game screen, which the menu hides along with the workspace.
    std::vector<engine::Ref<engine::Object>> uiCanvases;
    // The pages that the title opens.
    MenuContainer pages;
    MenuLinks links;
    // Told of a sign-in that the player started here and that failed; none where cloud code is absent.
    CloudSaveNotices* cloudNotices = nullptr;

    void OpenSettings() { pages.ShowSettingsPage(); }
    void Options() { pages.ShowOptionsPage(); }
    // The PC's save chooser.
    void ChooseSave() { pages.ShowSaveChooserPage(); }
    // The news windows of a PC's title; null on a phone or tablet.
    TitleWorkspace* TitleNews() const;
    // The title page shows, not one of the pages that it opens.
    bool IsTitlePageShowing() const;

    bool IsOpen() const override;
    // Saves first.
    void Open() override;
    void Play();
    void Close() override { Play(); }
    void Save() override { TrySave(); }
    bool TrySave();
    // Asks first when there are unsaved changes.
    void Quit();
    // The first press with nobody signed in only signs the player in; the next shows the platform's
    // achievements. Completes when the press has been handled.
    engine::Task<> OpenAchievementsAsync();
    void OpenAchievements() { OpenAchievementsAsync(); }
    // Opens the community's invitation in the browser; nothing while there is none.
    void JoinDiscord();

    // The farm in memory no longer stands for the save on disk. From then on nothing is written, and Play
    // loads the save again.
    void MarkFarmStale();
    bool FarmIsStale() const { return farmIsStale; }

    // The next Play switches to this save.
    void PlayNext(std::optional<std::string> saveName) { saveToPlay = std::move(saveName); }
    // Makes a save the active one, and goes through the loading scene straight into play. False when the
    // choice could not be written: the farm in play stays, and the player is owed the save-failed notice.
    bool ReloadSave(const std::string& saveName);

private:
    void Start() override;
    void Update() override;
    void OnDisable() override { SaveTitleLayout(); }
    // After the screens that a save opens its windows in.
    int ExecutionOrder() const override { return 10; }

    bool LoadActiveSave();
    bool RecoverUnreadableSave(const std::string& saveName, const std::exception& readFailure);
    void TellWhatTheStartMended(const std::string& saveName);
    void ShowCorruptedSave(const std::string& saveName);
    bool ReloadInsteadOfResume();
    void Resume();
    engine::Task<> PlayOnArrival();
    engine::Task<> KeepWindowsInViewOnceFramed();
    void PlaceWindowsWithoutAPlace(std::span<const std::string> names);
    void FitWindowsLargerThanTheScreen();
    engine::Task<> OpenLatestNews(bool firstTime);
    void SaveTitleLayout();
    void Show(bool shown);

    MainSim& sim;
    Workspace& workspace;
    Saver& saver;
    bool& playOnArrival;
    SavesAtStart& savesAtStart;
    std::optional<std::string> saveToPlay;
    bool centerOnFarmWhileMenuOpen = true;
    // On a PC the title frames the farm alike at every showing; play resumes with the view the player left,
    // as does the first play after a start on the screen that the farm was saved on.
    struct PlayerView {
        float zoom;
        engine::Vec2 farmOffset;
    };
    std::optional<PlayerView> viewBeforeTitle;
    // That view is the one that the farm was saved with, on this screen, and play has not resumed it yet.
    bool comesBackToSavedView = false;
    // The farm was saved on another screen, and play has not yet placed its view and windows for this one.
    bool comesFromAnotherScreen = false;
    bool farmIsStale = false;
    bool reloading = false;
    // When the game goes straight into play, the news wait for the title's next showing. On a new player's
    // first start update notes count as read.
    bool newsOwed = false;
    bool newsFirstTime = false;
};

} // namespace qeld
