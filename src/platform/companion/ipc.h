#pragma once

#include "core/platform_kind.h"
#include "engine/scene/component.h"
#include "platform/companion/companion_channel.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace qeld {

// The companion channel of the main scene: from its start to its destruction it serves the two companion
// apps, except on the platforms where they cannot live.
class Ipc : public engine::Component {
public:
    // Each companion app's name joined to the game's, as the companions look for them.
    static constexpr std::array<std::string_view, 2> CHANNEL_NAMES = {"TallyBoxQeld", "TapLightQeld"};

    Ipc(std::shared_ptr<PendingTap> tap, engine::Path folder, std::vector<EPlatform> unsupportedPlatforms)
        : tap(std::move(tap)),
          folder(std::move(folder)),
          unsupportedPlatforms(std::move(unsupportedPlatforms)) {}

    const CompanionChannel* Channel() const { return channel.get(); }

protected:
    void Start() override;
    void OnDestroy() override { channel.reset(); }

private:
    std::shared_ptr<PendingTap> tap;
    engine::Path folder;
    std::vector<EPlatform> unsupportedPlatforms;
    std::unique_ptr<CompanionChannel> channel;
};

} // namespace qeld
