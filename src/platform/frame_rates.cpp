#include "platform/frame_rates.h"

#include "engine/device/device.h"

#include <set>

namespace qeld::FrameRates {
namespace {

using engine::Device;

std::optional<int> applied;

} // namespace

std::vector<int> Offered() {
    std::set<int> rates{MINIMUM_RATE};
    for (const float rate : Device::Inst()->profile.refreshRates)
        rates.insert(std::max(engine::RoundToInt(rate), MINIMUM_RATE));
    return {rates.begin(), rates.end()};
}

int Resolve(int rate) {
    int resolved = MINIMUM_RATE;
    for (const int offered : Offered()) {
        if (offered <= rate)
            resolved = offered;
    }
    return resolved;
}

int Apply(int rate) {
    applied = Resolve(rate);
    Device::Inst()->display.vSyncCount = 0;
    Device::Inst()->display.targetFrameRate = *applied;
    AskScreenAgain();
    return *applied;
}

void AskScreenAgain() {
    if (applied)
        Device::Inst()->display.refreshRate = static_cast<float>(*applied);
}

void ResetStatics() {
    applied.reset();
}

} // namespace qeld::FrameRates
