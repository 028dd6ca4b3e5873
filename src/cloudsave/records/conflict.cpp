/*
 * Builds a conflict from its competing versions, refusing bad input before anything is derived
 * from it, and records or clears who decided.
 */
#include "cloudsave/records/conflict.h"

#include <algorithm>

namespace qeld::cloudsave {
namespace {

const std::vector<SharedSave>& Checked(const std::vector<SharedSave>& saves) {
    if (saves.empty())
        throw ArgumentError("saves", "A conflict needs at least one version.");
    // The helpers below dereference every entry unchecked, so a null has to be stopped here.
    if (std::ranges::any_of(saves, [](const SharedSave& save) { return !save; }))
        throw ArgumentError("saves", "A conflict contains a null version.");
    return saves;
}

SharedSave FirstLocal(const std::vector<SharedSave>& saves) {
    const auto found = std::ranges::find_if(
        saves, [](const SharedSave& save) { return save->metadata.origin == CloudSaveOrigin::Local; });
    return found == saves.end() ? nullptr : *found;
}

SharedSave Newest(const std::vector<SharedSave>& saves) {
    SharedSave newest = saves.front();
    for (const SharedSave& save : saves) {
        // Strictly later, so a tie keeps the earlier entry: of 10:00, 12:00 and 12:00 the second
        // wins.
        if (save->metadata.timestampUtc > newest->metadata.timestampUtc)
            newest = save;
    }
    return newest;
}

} // namespace

// Members initialise in declaration order, so `saves` is checked and filled before `local` and
// `newest` are picked from it.
CloudSaveConflict::CloudSaveConflict(std::vector<SharedSave> given, bool playthroughsDiffer)
    : saves(Checked(given)),
      local(FirstLocal(saves)),
      newest(Newest(saves)),
      playthroughsDiffer(playthroughsDiffer) {}

void CloudSaveConflict::Decide(CloudSaveDecider kind, std::string name) {
    decidedBy = kind;
    decider = std::move(name);
}

void CloudSaveConflict::ForgetTheDecision() {
    decider.reset();
    decidedBy = CloudSaveDecider::Nobody;
}

} // namespace qeld::cloudsave
