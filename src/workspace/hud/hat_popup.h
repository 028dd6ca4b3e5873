#pragma once

#include "engine/canvas/node.h"
#include "engine/scene/task.h"

namespace qeld::engine {
class CanvasGroup;
class Label;
} // namespace qeld::engine

namespace qeld {

struct HatSO;
class Workspace;

// Announces a new hat: a green box sweeps across and leaves the notice behind, which folds away after a
// while. It never takes a touch, and asks layout for room only while it shows. It keeps off the headers of
// the windows, or at least off the one in use, by standing at the bottom of the screen instead of the top.
// It never covers the message of an error: where both places would, it stays out of sight, and its time
// runs only while it shows.
class HatPopup : public engine::Widget {
public:
    explicit HatPopup(const Workspace& workspace) : workspace(workspace) {}

    // Of the hats that arrive during a notice, the latest is announced next.
    void ShowPopup(const HatSO& hat) { pendingHat = &hat; }

protected:
    void OnCreated() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Task<> Announce(const HatSO* hat);
    void KeepOffHeaders();

    const Workspace& workspace;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* place = nullptr;
    engine::Label* text = nullptr;
    engine::RectTransform* notice = nullptr;
    engine::RectTransform* greenOverlayBox = nullptr;

    const HatSO* pendingHat = nullptr;
    engine::Task<> announcing;
    bool hidden = false;
};

} // namespace qeld
