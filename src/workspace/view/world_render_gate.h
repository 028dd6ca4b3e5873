#pragma once

#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace qeld {

class Workspace;
struct WorldVisibility;

// Saves a phone's battery: it stops the farm from being drawn behind what covers it whole (a fullscreen
// window, the menu or the research tree), which leaves the farm running, and draws less often while the
// player only reads. It must outlast the workspace's being deactivated, as the research tree does to it.
class WorldRenderGate : public engine::Component {
public:
    WorldRenderGate(Workspace& workspace, WorldVisibility& visibility);

    // Whether the documentation is playing a video, which keeps the full frame rate.
    std::function<bool()> videoPlaying;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool IsBusy() const;
    void SetWorldHidden(bool hidden);
    // These two return whether that was a change.
    bool SetFpsDropped(bool dropped);
    bool SetRenderIntervalDropped(bool dropped);

    engine::Ref<Workspace> workspace;
    WorldVisibility& visibility;
    // The camera's, while the world is hidden.
    std::optional<std::uint32_t> savedCullingMask;
    bool fpsDropped = false;
    bool renderIntervalDropped = false;
};

} // namespace qeld
