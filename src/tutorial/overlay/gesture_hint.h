// The fingertip that shows a tap or a drag on a target: it fades in, presses down, glides from the path's
// start to its end, lifts while fading out, and rests unseen before the next cycle.
#pragma once

#include "engine/base/math/color.h"
#include "tutorial/step/step_records.h"

#include <optional>

namespace qeld {

namespace engine {
class Canvas;
class Image;
} // namespace engine

class Workspace;
struct TutorialSettings;

// One moment of the cycle, from its phase lengths alone.
struct GesturePose {
    float opacity = 0;
    float scale = 1;
    // From 0 at the path's start to 1 at its end.
    float progress = 0;

    // `elapsed` is the time since the hint first showed.
    static GesturePose At(const TutorialSettings& settings, double elapsed);
};

class GestureHint {
public:
    // Without a workspace, a target inside its tooltip's pulsing element is measured as drawn.
    GestureHint(const TutorialSettings& root, engine::Canvas* canvas, engine::Image* fingertip,
                Workspace* workspace = nullptr);

    // Every frame while the overlay shows.
    void Update(const std::optional<GesturePath>& path);
    // The next hint starts its cycle from the beginning.
    void Clear();

    bool Showing() const { return _startedAt >= 0; }

private:
    const TutorialSettings& _root;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Image> _fingertip;
    engine::Color _fingertipColor;
    Workspace* _workspace;
    double _startedAt = -1;
};

} // namespace qeld
