#pragma once

#include "cloudsave/records/save_records.h"
#include "engine/scene/task.h"

#include <functional>
#include <stdexcept>
#include <vector>

// The conflict that the rules decide, and the two functions a game hands the library.
namespace qeld::cloudsave {

// Who settled a conflict or a sync.
enum class CloudSaveDecider {
    Nobody = 0,
    // The decision table alone, with no rule.
    Engine = 1,
    ShippedRule = 2,
    Player = 3,
    // The game's own rule or merge.
    Game = 4,
};

// The versions of one conflict, and what the rules recorded while they judged it. The rules of one sync
// share it, so its record at the end names the rule that decided and those that stepped aside.
class CloudSaveConflict {
public:
    // At least one version and none missing, else an argument error naming "saves".
    CloudSaveConflict(std::vector<SharedSave> saves, bool playthroughsDiffer);

    void Decide(CloudSaveDecider kind, std::string name);
    // Keeps the names of those that declined.
    void ForgetTheDecision();

    // The local copy first when it competes, then the cloud's versions, then kept ones.
    const std::vector<SharedSave> saves;
    // The first local version, if any.
    const SharedSave local;
    // The latest timestamp; the earlier in `saves` of equal ones.
    const SharedSave newest;
    const bool playthroughsDiffer;

    bool thePickerWasNotUp = false;
    CloudSaveDecider decidedBy = CloudSaveDecider::Nobody;
    std::optional<std::string> decider;
    std::vector<std::string> declined;
    // Set by the arbiter once the rule returned, with or without a winner.
    bool theRuleAnswered = false;
};

using SharedConflict = std::shared_ptr<CloudSaveConflict>;

// A conflict rule: the winning payload, or none to decline. A winner is one of the versions' bytes as they
// are, or a payload that the game merged.
using CloudSaveConflictResolver =
    std::function<engine::Task<SharedBytes>(SharedConflict conflict, engine::CancellationToken token)>;

// Brings a payload that a sync downloaded into the game's own save files, under the document's name. It
// completes once they hold it, and fails by throwing.
using SaveFileWriter = std::function<engine::Task<>(std::string documentName, SharedBytes payload,
                                                    engine::CancellationToken token)>;

// What the writer throws for a payload that it could never take, however often it were handed over: one
// that does not read, or breaks the game's own limits. Any other failure may pass, so the save stays owed
// and the device waits on it; over a refused one the device's next save goes up as agreed, taking its place.
class SaveFileRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace qeld::cloudsave
