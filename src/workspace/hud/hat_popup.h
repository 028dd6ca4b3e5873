#pragma once

#include "engine/canvas/node.h"
#include "engine/scene/task.h"

namespace qeld::engine {
class Label;
}

namespace qeld {

struct HatSO;

// Announces a new hat: a green box sweeps across and leaves the notice behind, which folds away after a
// while. It never takes a touch, and asks layout for room only while it shows.
class HatPopup : public engine::Widget {
public:
    // Of the hats that arrive during a notice, the latest is announced next.
    void ShowPopup(const HatSO& hat) { pendingHat = &hat; }

protected:
    void OnCreated() override;
    void Update() override;

private:
    engine::Task<> Announce(const HatSO* hat);

    engine::Label* text = nullptr;
    engine::RectTransform* notice = nullptr;
    engine::RectTransform* greenOverlayBox = nullptr;

    const HatSO* pendingHat = nullptr;
    engine::Task<> announcing;
};

} // namespace qeld
