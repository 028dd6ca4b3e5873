#include "cloudsave/records/payload_hash.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/simulation/simulation_run.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld::cloudsave::simulation {

policies::Picker Simulation::Player() {
    return [this](SharedConflict conflict, engine::CancellationToken) {
        // Settling, the player picks the same save on every device, as a person would.
        if (settling)
            return Chosen(
                *std::ranges::max_element(conflict->saves, {},
                                          [](const SharedSave& save) { return save->metadata.payloadHash; }),
                false);
        const int choice = Pick(3);
        // Over a game, the player picks any of the versions, which the game keeps whichever it is.
        const SharedSave picked = options.games
                                      ? conflict->saves[Pick(static_cast<int>(conflict->saves.size()))]
                                      : conflict->saves.front();
        return Chosen(choice == 0 ? picked : nullptr, choice == 2 && !settling);
    };
}

CloudSaveConflictResolver Simulation::Rule(int index) {
    const policies::Picker picker = [this, index, player = Player()](SharedConflict conflict,
                                                                     engine::CancellationToken token) {
        saves.Judged(index, *conflict);
        devices[index].judged = true;
        Note("device {} asks the player between {} saves", index, conflict->saves.size());
        if (options.oneDevice)
            result.problems.push_back(
                fmt::format("step {}: the rule asked the player with one device and no faults", step));
        // Through the game's own cloud code, which shows the player its conflict screen where it can.
        if (devices[index].game)
            return devices[index].game->PickConflict(std::move(conflict), std::move(token));
        return player(std::move(conflict), std::move(token));
    };
    const policies::MergeFunction merge = [this](SharedConflict conflict, engine::CancellationToken) {
        return Merged(saves.Merge(*conflict));
    };
    // The game merges nothing: a tie goes to the first.
    if (options.games)
        return policies::Chain(
            {policies::AskPlayer(picker), policies::HighestProgress, policies::NewestWins});
    return policies::Chain({policies::AskPlayer(picker), policies::HighestProgress, policies::NewestWins,
                            policies::Merge(merge)});
}

engine::Task<SharedSave> Simulation::Chosen(SharedSave save, bool cancelled) {
    if (cancelled)
        throw engine::TaskCancelled();
    co_return save;
}

engine::Task<SharedBytes> Simulation::Merged(SharedBytes bytes) {
    co_return bytes;
}

SaveFileWriter Simulation::Writer(int index) {
    return [this, index](std::string document, SharedBytes payload, engine::CancellationToken token) {
        if (std::exchange(writerThrows[index], false))
            throw std::runtime_error("The simulated save file could not be written.");
        Note("device {} writes {} into its save file", index, saves.Tag(payload));
        if (devices[index].game)
            return Applied(*this, index, std::move(document), std::move(payload), std::move(token));
        saves.HandedToTheGame(index, payload, result, "the writer");
        return Done();
    };
}

// Through the game's own writer.
engine::Task<> Simulation::Applied(Simulation& simulation, int index, std::string document,
                                   SharedBytes payload, engine::CancellationToken token) {
    Device& device = simulation.devices[index];
    const std::optional<std::string> before = simulation.saves.GameFile(index);
    co_await device.game->Apply(std::move(document), payload, device.judged, std::move(token));
    // A farm of another account, or of nobody, is put aside on purpose when the device changes hands.
    if (const auto tag = before ? simulation.saves.FollowedTag(*before) : std::nullopt;
        tag && !simulation.reachedTheCloud.contains(*before) && *before != PayloadHashOf(View(payload)) &&
        simulation.saves.MadeFor(*before, device.signIn->PlayerId()))
        device.replacedUnseen.push_back(*tag);
    simulation.saves.HandedToTheGame(index, payload, simulation.result, "the writer");
}

engine::Task<> Simulation::Done() {
    co_return;
}

} // namespace qeld::cloudsave::simulation
