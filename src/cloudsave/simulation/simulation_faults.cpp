/*
 * Brings trouble to a device: torn writes, power cuts, wipes, damaged files, lost connections, and
 * faults of the disk or store. Most of the ways that stop an app end in Kill, which closes the
 * game and calls Start again over whatever the disk still holds. Faults that destroy data also
 * tell the saves ledger what is left, so that later checks do not demand what no device or cloud
 * can still give.
 */
#include "cloudsave/simulation/simulation_run.h"
#include "cloudsave/simulation/watched_store.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld::cloudsave::simulation {

void Simulation::GameFault(Device& device) {
    device.game->TearTheNextWrite();
    Note("device {} tears its next write", device.index);
    // The torn write may leave no save to note, in which case the payload is null; the kill
    // follows either way.
    if (const SharedBytes payload = NewSave(device))
        Note("device {} saved {} all the same", device.index, saves.Tag(payload));
    Kill(device);
}

void Simulation::PowerCut(Device& device) {
    device.game->CutThePowerSoon(random);
    Note("device {} will lose its power", device.index);
    if (Chance(2)) {
        if (const SharedBytes payload = NewSave(device))
            Note("device {} saved {} before the power went", device.index, saves.Tag(payload));
    } else {
        Sync(device);
        Frames(1 + Pick(30));
    }
    // The app is restarted even if the power did not go within those frames. Start clears the flag
    // if it did, so no second restart follows.
    Kill(device);
}

void Simulation::Wipe(Device& device) {
    // With work still running the wipe is skipped, so that no call ends on a disk that has been
    // replaced.
    if (!Idle(device))
        return;
    if (device.game)
        device.game->Closed();
    device.service->Dispose();
    device.disk = std::make_shared<InMemoryCloudSaveLocalCopyStorage>();
    device.disk->pointerWriteSeen = [this, &device](const OwnerPointer& written, bool failed) {
        SeeThePointerWrite(device, written, failed);
    };
    // A wiped device comes back as a new install under its old name: device 1 becomes install-1-1
    // after the first wipe and install-1-2 after the second.
    device.install = std::make_shared<FixedCloudSaveInstallIdentity>(
        fmt::format("install-{}-{}", device.index, ++device.wipes), std::string(DEVICE_NAMES[device.index]));
    // The untold change was on the old disk and went with it.
    device.ownerChangeToTell = false;
    // This device's own game is left out, since its files are erased just below and cannot vouch
    // for any save.
    saves.Wiping([&](std::string_view tag) {
        return std::ranges::any_of(
            Active(), [&](Device& other) { return other.index != device.index && other.game->Keeps(tag); });
    });
    device.game->Wipe();
    Note("device {} is wiped and joins again", device.index);
    // Before the game's launch, whose sync may hand it a save at once.
    saves.Forget(device.index, AllHeld(), Kept());
    Start(device);
}

void Simulation::DamageTheCloud(Device& device) {
    Note("the cloud of device {} {}", device.index, cloud->Corrupt(*device.store, random));
    saves.Forget(std::nullopt, AllHeld(), Kept());
}

std::function<bool(std::string_view)> Simulation::Kept() {
    if (!options.games)
        return {};
    // Asks the games at the moment of the call, so a caller gets their present files and not those
    // from when the function was made.
    return [this](std::string_view tag) {
        return std::ranges::any_of(Active(), [&](Device& device) { return device.game->Keeps(tag); });
    };
}

void Simulation::StoreFault(Device& device) {
    // The fault is set while the note's arguments are worked out, so removing the note would
    // remove the fault.
    Note("device {} store {}", device.index, cloud->Fault(*device.store, *device.options, random));
}

void Simulation::Kill(Device& device, const std::function<void()>& whileClosed) {
    if (Chance(3)) {
        device.service->Dispose();
        // Set after Dispose has returned; the frames that follow give late events a chance to
        // show.
        device.disposed = true;
        Note("device {} disposes of its service", device.index);
        Frames(1 + Pick(3));
    }
    Note("device {} killed", device.index);
    if (device.game)
        device.game->Closed();
    // Runs between the game's end and the next start, so the new launch finds whatever this did to
    // the files.
    if (whileClosed)
        whileClosed();
    Start(device);
}

void Simulation::StartOffline(Device& device) {
    if (device.offline || !device.game)
        return;
    // Set before the kill, because Start passes it on to the new store watcher.
    device.offline = true;
    device.backOnlineAt = step + 1 + Pick(20);
    Note("device {} loses its connection", device.index);
    Kill(device);
    // Has to follow the kill, whose Start clears this flag. Only a signed-in device is expected to
    // reach the cloud by itself later.
    device.startedOfflineAlone = device.signIn->IsSignedIn();
    // May still hold the time of an earlier reconnection, which would give the check a wrong
    // deadline.
    device.connectedAgainAt.reset();
}

void Simulation::ConnectAgainWhereDue() {
    for (Device& device : Active()) {
        if (!device.offline || (step < device.backOnlineAt && !settling))
            continue;
        // Both are needed: the watcher's flag reconnects the running service, the device's own
        // decides how the next start begins.
        device.offline = device.watched->offline = false;
        device.connectedAgainAt = SecondsNow();
        Note("device {} has its connection back", device.index);
    }
}

void Simulation::DamageWhileClosed(Device& device) {
    Kill(device, [&] {
        Note("device {} is closed, and its disk {}", device.index, device.game->DamageWhileClosed(random));
        // What only the damaged code held is lost with it, which no device can help; as after a wipe, a save
        // whose code no game keeps now is only the library's, for a choice to let go.
        saves.DamagedTheGamesFiles(device.index, AllHeld(), Kept());
        saves.Wiping(Kept());
    });
}

void Simulation::DeviceFault(Device& device) {
    switch (Pick(3)) {
    case 0: device.disk->failNextWrite = true; break;
    case 1: device.disk->failNextKeptRead = true; break;
    default: writerThrows[device.index] = true; break;
    }
    Note("device {} disk fault", device.index);
}

void Simulation::CompetingVersion(Device& device) {
    if (!device.signIn->IsSignedIn() || !cloud->TakesForeignVersions())
        return;
    // With games the payload comes from the extra one made for DEVICES, otherwise from the ledger;
    // both are booked under an index that no simulated device has.
    const SharedBytes payload =
        elsewhere ? saves.GamePayload(DEVICES, device.signIn->PlayerId(), *elsewhere, random, clock->UtcNow())
                  : saves.NewPayload(DEVICES, device.signIn->PlayerId(), random);
    cloud->CompetingVersion(*device.store, payload, clock->UtcNow());
    saves.Foreign(payload);
    Note("another device wrote {} for {}", saves.Tag(payload), device.signIn->PlayerId());
}

void Simulation::RestartWhereThePowerWent() {
    for (Device& device : Active())
        if (std::exchange(device.powerWent, false))
            Kill(device);
}

} // namespace qeld::cloudsave::simulation
