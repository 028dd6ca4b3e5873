/*
 * Builds the list of rates from the device profile, resolves a wish against it, and sets the
 * result on the display and the platform manager. Apply returns the resolved rate, which may
 * differ from the one asked for.
 */
#include "platform/frame_rates.h"

#include "engine/device/device.h"
#include "platform/platform_manager.h"

#include <set>

namespace qeld::FrameRates {
namespace {

using engine::Device;

} // namespace

std::vector<int> Offered() {
    std::set<int> rates{MINIMUM_RATE};
    // The set sorts and drops duplicates: 24, 59.94 and 60 become 30 and 60.
    for (const float rate : Device::Inst()->profile.refreshRates)
        rates.insert(std::max(engine::RoundToInt(rate), MINIMUM_RATE));
    return {rates.begin(), rates.end()};
}

int Resolve(int rate) {
    int resolved = MINIMUM_RATE;
    // Relies on ascending order: with 30, 60 and 120 offered, 90 resolves to 60, and 10 stays at
    // 30.
    for (const int offered : Offered()) {
        if (offered <= rate)
            resolved = offered;
    }
    return resolved;
}

int Apply(int rate) {
    const int applied = Resolve(rate);
    Device::Inst()->display.vSyncCount = 0;
    Device::Inst()->display.targetFrameRate = applied;
    PlatformManager::NoteFrameRate(applied);
    AskScreenAgain(applied);
    return applied;
}

void AskScreenAgain(int rate) {
    Device::Inst()->display.refreshRate = static_cast<float>(rate);
}

} // namespace qeld::FrameRates
