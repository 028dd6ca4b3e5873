#pragma once

#include "ui/panels/full_screen_panel.h"

#include <map>
#include <string>
#include <vector>

namespace qeld {

class MainSim;
class Menu;
class SaveOption;
class Saver;

namespace engine {
class RectTransform;
class ScrollView;
} // namespace engine

// The PC's list of saves: load, rename or delete one, start a new one, or open the folder that holds them.
//
// The rows are read from the disk when the page first shows, after the farm went stale and after a turn of
// the device; in between only the chooser's own actions change them.
class SaveChooser : public FullScreenPanel {
public:
    // On a canvas of its own under `parent`.
    // The hotkeys rest while it is open.
    struct Parts {
        Menu& menu;
        Saver& saver;
        MainSim& sim;
        engine::Component& hotkeys;
    };

    static SaveChooser& Create(engine::Object& parent, const Parts& parts);

    explicit SaveChooser(const Parts& parts);

    void Show();
    // The next Setup reads the saves again.
    void ForgetSaves() { hasSetup = false; }

    void LoadSave(const std::string& saveName);
    void DeleteSave(const std::string& saveName);
    // True when the save now has the new name, which its row then shows.
    bool RenameSave(const std::string& saveName, const std::string& newSaveName);
    void CreateNewSave();
    void OpenFolder();

    // The first "Save{0}" of no existing save; also the slot screen's name for a new farm.
    static std::string GenerateUnusedSaveName();

    SaveOption* Row(std::string_view saveName) const;
    std::vector<std::string> Names() const;

protected:
    void OnCreated() override;
    void OnLayoutChanged() override;
    void OnBack() override;
    void OnClosed() override;

private:
    void Setup(bool isLandscape);
    SaveOption& AddOption(const std::string& saveName);
    void SwitchTo(const std::string& saveName);

    Menu& menu;
    Saver& saver;
    MainSim& sim;
    engine::Ref<engine::Component> hotkeys;
    bool hotkeysWereEnabled = true;
    engine::Ref<engine::RectTransform> saveContent;
    engine::Ref<engine::ScrollView> scroll;
    std::map<std::string, engine::Ref<SaveOption>, std::less<>> openOptions;
    bool hasSetup = false;
    bool wasPreviousLandscape = false;
};

} // namespace qeld
