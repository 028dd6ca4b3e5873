/*
 * Keeps saves that the store sets aside after the service has ended. A detached task empties the
 * inbox, stores each round on the device and sleeps until another round arrives or the last
 * set-aside is dropped. The reference count of the inbox tells it whether a store call can still
 * deliver something.
 */
#include "cloudsave/service/late_rounds.h"

#include "cloudsave/service/service_texts.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace qeld::cloudsave {
namespace {

engine::Task<> KeepOneRoundAsync(std::shared_ptr<CloudSaveKeptVersions> kept, SetAsideRound round,
                                 std::string documentName) {
    // An unreadable round without competing versions has nothing to store, and with the service
    // gone there is no local copy to mark, so a warning is all that remains.
    if (!CloudSaveKeptVersions::HoldsCompetingVersions(round.versions) && round.unreadable) {
        engine::LogWarning(
            "[Ivro.Mobile] The cloud reported a conflict whose saves it could not hand over after this "
            "cloud save service was gone, so the conflict could not be recorded on the device. Sync to "
            "check the cloud save.");
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await kept->KeepCompetingVersionsAsync(round.versions, round.playerKey);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        engine::LogError("[Ivro.Mobile] A cloud save the store set aside could not be kept on the device: {}",
                         texts::Describe(failure));
    else
        engine::LogInfo("[Ivro.Mobile] Store round on '{}': The store settled a conflict on its own after "
                        "this cloud save service was gone, and the save it set aside is kept on this device "
                        "for the next sync.",
                        documentName);
}

// Only the inbox's own reference is left once every set-aside lent from it has been dropped.
bool NoSetAsideIsLeft(const std::weak_ptr<SetAsideInbox>& rounds) {
    return rounds.use_count() <= 1;
}

engine::Task<> KeepRoundsAsync(std::shared_ptr<SetAsideInbox> rounds,
                               std::shared_ptr<CloudSaveKeptVersions> kept, std::string documentName) {
    // A weak reference does not add to the count it watches.
    const std::weak_ptr<SetAsideInbox> watched = rounds;
    for (;;) {
        while (std::optional<SetAsideRound> round = rounds->TryPop())
            co_await KeepOneRoundAsync(kept, std::move(*round), documentName);
        // The count is read before the size. A set-aside that adds a round and is then dropped is
        // thus still noticed, while the other order could miss its round.
        if (NoSetAsideIsLeft(watched) && rounds->Size() == 0)
            co_return;
        co_await engine::WaitUntil([watched] {
            const std::shared_ptr<SetAsideInbox> inbox = watched.lock();
            // The lock above adds a reference of its own: the task's and this one make 2, and one
            // remaining set-aside makes 3.
            return !inbox || inbox->Size() > 0 || watched.use_count() <= 2;
        });
    }
}

} // namespace

void KeepRoundsAfterTheService(std::shared_ptr<SetAsideInbox> rounds,
                               std::shared_ptr<CloudSaveKeptVersions> kept, std::string documentName) {
    // The parameter holds one reference itself, so a count of one with an empty inbox means that
    // no round is left to come.
    if (!engine::World::Inst() || !rounds || (rounds.use_count() <= 1 && rounds->Size() == 0))
        return;
    // The task runs on once its handle is dropped, and owns everything it touches.
    (void)KeepRoundsAsync(std::move(rounds), std::move(kept), std::move(documentName));
}

} // namespace qeld::cloudsave
