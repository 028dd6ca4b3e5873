#pragma once

#include "core/timer_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"

#include <optional>
#include <string>

namespace qeld {

class CloudSaveNotice;
class Menu;
class Saver;

// Saves while the player plays: every half minute, when the app goes to the background and when it is
// closed. It also tells the player of every save that failed, whoever asked for it.
class Autosave : public engine::Component {
public:
    static constexpr double PERIOD_SECONDS = 30;

    Autosave(Menu& menu, Saver& saver) : menu(menu), saver(saver) {}

private:
    void OnCreated() override;
    void Start() override;
    void OnApplicationQuit() override;

    bool MaySave() const;
    void AutosaveAll();
    void RetryOwedSave();
    void RestartAutosave(std::string_view optionName);
    void ShowSaveFailed(std::string_view saveName, bool refused);
    void ShowNotice(const std::u16string& message);

    Menu& menu;
    Saver& saver;
    TimerManager::Handle codeTimer;
    TimerManager::Handle progressTimer;
    engine::Ref<CloudSaveNotice> notice;
    engine::Task<bool> shownNotice;
    // A save failed, and no save of the whole farm has succeeded since.
    bool saveOwed = false;
};

} // namespace qeld
