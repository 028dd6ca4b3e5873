/*
 * Adds up play time, keeps it in the preferences, and uses it to pick the unlocks that lead to a
 * review request. Tick feeds the counter and saves it at intervals, and ShouldRequestFor reads it.
 * RequestThen races the handler's request against a timeout, then waits briefly and opens the page
 * on each path.
 */
#include "platform/review/review_prompt.h"

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "engine/base/files/preferences.h"
#include "engine/base/log.h"
#include "platform/platform_handler.h"

#include <algorithm>
#include <array>

namespace qeld {
namespace {

constexpr std::array<std::string_view, 2> FORCED_UNLOCKS = {"trees", "quartz"};

engine::Task<> Elapse(double seconds) {
    co_await engine::RealDelay(seconds);
}

} // namespace

void ReviewPrompt::EnsureLoaded() {
    // Negative means not loaded yet, so the stored value is read once, on first use, and later
    // calls keep the running count.
    if (playtime < 0)
        playtime = preferences ? preferences->GetFloat(PLAYTIME_PREF) : 0;
}

void ReviewPrompt::Tick(float unscaledDeltaTime) {
    if (!handler.SupportsReview())
        return;
    EnsureLoaded();
    // A negative frame time counts as 0, so the play time cannot run backwards.
    const float counted = std::clamp(unscaledDeltaTime, 0.0f, MAX_TICK_SECONDS);
    playtime += counted;
    unsavedSeconds += counted;
    sinceSaveTried += counted;
    if (sinceSaveTried >= SAVE_INTERVAL_SECONDS)
        Save();
}

float ReviewPrompt::Playtime() {
    EnsureLoaded();
    return playtime;
}

void ReviewPrompt::Save() {
    if (unsavedSeconds <= 0 || !preferences)
        return;
    preferences->SetFloat(PLAYTIME_PREF, playtime);
    // The playtime that did not reach the disk is counted as unsaved, and tried again an interval later.
    sinceSaveTried = 0;
    if (preferences->Save())
        unsavedSeconds = 0;
}

void ReviewPrompt::OnFocusChanged(bool hasFocus) {
    if (!hasFocus && playtime >= 0)
        Save();
}

bool ReviewPrompt::ShouldRequestFor(const UnlockSO& unlock) {
    // The handler's refusal comes first and holds for the forced unlocks as well.
    if (!handler.CanRequestReview())
        return false;
    if (std::ranges::find(FORCED_UNLOCKS, unlock.unlockName) != FORCED_UNLOCKS.end())
        return true;
    if (Playtime() < PLAYTIME_THRESHOLD_SECONDS)
        return false;
    if (unlock.contentGroup == ContentGroup::underground)
        return true;
    // One unlocked name that resolves to an entity is enough.
    return std::ranges::any_of(unlock.unlocks,
                               [](const std::string& name) { return ResourceManager::GetEntity(name); });
}

void ReviewPrompt::RequestThen(std::function<void()> openDocs, engine::Ref<const engine::Referable> alive) {
    RequestThenAsync(std::move(openDocs), std::move(alive));
}

engine::Task<> ReviewPrompt::RequestThenAsync(std::function<void()> openDocs,
                                              engine::Ref<const engine::Referable> alive) {
    const engine::CancellationToken token;
    // The page opens in every case, so a request that throws is only logged.
    try {
        const engine::Task<PlatformResult> request = handler.RequestReviewAsync(token);
        const engine::Task<> timeout = Elapse(REQUEST_TIMEOUT_SECONDS);
        co_await engine::WhenAny(request, timeout);
        // Still running means that the timeout won, so the request is cancelled through its token
        // and as a task. Had both finished together, the request's result would be used.
        if (request.IsRunning()) {
            token.Cancel();
            request.Cancel();
            engine::LogWarning("Store review request timed out");
        } else {
            timeout.Cancel();
            const PlatformResult result = co_await request;
            engine::LogInfo("Store review requested: {}", result.ToString());
        }
    } catch (const std::exception& failure) {
        engine::LogWarning("Store review request failed: {}", failure.what());
    }
    co_await engine::RealDelay(DOCS_DELAY_SECONDS);
    // Checked after the delay, since the owner can go at any point during the request or the wait.
    if (alive)
        openDocs();
}

} // namespace qeld
