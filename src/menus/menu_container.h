#pragma once

#include "engine/base/ref.h"

namespace qeld {

class OptionPage;
class SaveChooser;
class SettingsScreen;

// The pages that the title opens over itself: the settings screen on a phone or a tablet, the option page
// and the save chooser on a PC. A device has only the pages that it uses. Each page is a full-screen panel
// that lays itself out anew when the device turns, so one set serves both ways up; the title itself shows
// again by itself once no page covers it.
class MenuContainer {
public:
    engine::Ref<SettingsScreen> settingsPage;
    engine::Ref<OptionPage> optionsPage;
    engine::Ref<SaveChooser> saveChooserPage;

    bool HasSettingsPage() const { return settingsPage.Get() != nullptr; }
    bool HasOptionsPage() const { return optionsPage.Get() != nullptr; }
    bool HasSaveChooserPage() const { return saveChooserPage.Get() != nullptr; }

    void ShowSettingsPage();
    void ShowOptionsPage();
    void HideOptionsPage();
    void ShowSaveChooserPage();
    void HideSaveChooserPage();
    // None of the pages is open.
    bool CoversTitle() const;
};

} // namespace qeld
