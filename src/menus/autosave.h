#pragma once

#include "core/timer_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"

#include <optional>
#include <string>

namespace qeld {

class CloudSaveNotice;
class CloudSaveNotices;
class Menu;
class Saver;

// Saves while the player plays: every half minute, when the app goes to the background and when it is
// closed. Every save that failed, whoever asked for it, owes the player a notice, which the title shows
// wherever the player is. Until a save of the whole farm succeeds, each of these tries one again, also while
// the menu shows.
class Autosave : public engine::Component {
public:
    static constexpr double PERIOD_SECONDS = 30;

    Autosave(Menu& menu, Saver& saver, CloudSaveNotices& notices)
        : menu(menu), saver(saver), notices(notices) {}

private:
    void OnCreated() override;
    void Start() override;
    void OnApplicationQuit() override;

    bool MaySave() const;
    void AutosaveAll();
    void RetryOwedSave();
    void RestartAutosave(std::string_view optionName);
    void ShowNotice(const std::u16string& message);

    Menu& menu;
    Saver& saver;
    CloudSaveNotices& notices;
    TimerManager::Handle codeTimer;
    TimerManager::Handle progressTimer;
    engine::Ref<CloudSaveNotice> notice;
    engine::Task<bool> shownNotice;
};

} // namespace qeld
