/*
 * Shows and hides the title's pages, passing over a page that the device lacks, and keeps the
 * option page and the save chooser from standing open together by closing one before it shows the
 * other.
 */
#include "menus/menu_container.h"

#include "menus/options/option_page.h"
#include "menus/save_chooser/save_chooser.h"
#include "menus/settings/settings_screen.h"

namespace qeld {

void MenuContainer::ShowSettingsPage() {
    if (settingsPage)
        settingsPage->Show();
}

void MenuContainer::ShowOptionsPage() {
    HideSaveChooserPage();
    if (optionsPage)
        optionsPage->Show();
}

void MenuContainer::HideOptionsPage() {
    // Close is called only on a page that is open, so Menu::Open can hide the page at every
    // showing.
    if (optionsPage && optionsPage->IsOpen())
        optionsPage->Close();
}

void MenuContainer::ShowSaveChooserPage() {
    HideOptionsPage();
    if (saveChooserPage)
        saveChooserPage->Show();
}

void MenuContainer::HideSaveChooserPage() {
    if (saveChooserPage && saveChooserPage->IsOpen())
        saveChooserPage->Close();
}

bool MenuContainer::CoversTitle() const {
    const auto open = [](const auto& page) { return page && page->IsOpen(); };
    return open(settingsPage) || open(optionsPage) || open(saveChooserPage);
}

} // namespace qeld
