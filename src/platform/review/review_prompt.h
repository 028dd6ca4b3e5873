#pragma once

#include "engine/base/ref.h"
#include "engine/scene/task.h"

#include <functional>

namespace qeld {

namespace engine {
class Preferences;
}
class PlatformHandler;
struct UnlockSO;

// Decides when the game asks for a store review: after the first purchase of a research that brings
// something new to plant, once the player has played for half an hour, and after "trees" and "quartz"
// whatever the time. The page of the research opens shortly after the flow ends or gives up, in every
// case. Whether the store may be asked at all is the handler's policy. Main thread only.
class ReviewPrompt : public engine::Referable {
public:
    static constexpr float PLAYTIME_THRESHOLD_SECONDS = 1800;
    static constexpr std::string_view PLAYTIME_PREF = "review_playtime_s";
    static constexpr float SAVE_INTERVAL_SECONDS = 30;
    // A longer frame (the app stalled) counts as this much.
    static constexpr float MAX_TICK_SECONDS = 1;
    static constexpr double REQUEST_TIMEOUT_SECONDS = 10;
    static constexpr double DOCS_DELAY_SECONDS = 0.75;

    // The handler owns the prompt. Without preferences nothing is counted.
    ReviewPrompt(PlatformHandler& handler, engine::Preferences* preferences)
        : handler(handler), preferences(preferences) {}

    // Every frame of play outside the game menu.
    void Tick(float unscaledDeltaTime);
    float Playtime();
    void Save();
    void OnFocusChanged(bool hasFocus);

    // Asked when a research is bought for the first time and its page is about to open.
    bool ShouldRequestFor(const UnlockSO& unlock);
    // Asks the store, then opens the page unless `alive` has gone meanwhile.
    void RequestThen(std::function<void()> openDocs, engine::Ref<const engine::Referable> alive);

private:
    void EnsureLoaded();
    engine::Task<> RequestThenAsync(std::function<void()> openDocs,
                                    engine::Ref<const engine::Referable> alive);

    PlatformHandler& handler;
    engine::Preferences* preferences;
    float playtime = -1;
    float unsavedSeconds = 0;
    float sinceSaveTried = 0;
};

} // namespace qeld
