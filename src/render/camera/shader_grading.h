#pragma once

#include "engine/base/math/color.h"

#include <optional>

namespace qeld {

namespace engine {
class PropertyBlock;
} // namespace engine

// Darkens the picture's corners.
struct Vignette {
    float intensity = 0;
    float smoothness = 0.4f;
    // A circle, not an ellipse of the screen's shape.
    bool rounded = false;
};

// Whether grading is on, and whether anything has set it yet. One lives in the game's run state.
struct GradingState {
    bool on = false;
    bool applied = false;
};

// Colour grading inside the farm's own shaders, from a baked 3D table. The same table grades single colours
// on the CPU, so that flat backgrounds match the farm's sky.
class ShaderGrading {
public:
    // The game hands in its state at the start of a run and null as that state goes. Without one, grading
    // is off once applied and the flat backgrounds are graded.
    static void Use(GradingState* state) { current = state; }
    static void Release(const GradingState* state) {
        if (current == state)
            current = nullptr;
    }

    static void Apply(bool on, const std::optional<Vignette>& vignette);
    static bool On() { return current && current->on; }

    // The colour of the graded sky.
    static void SetBackground(engine::Color color);
    // Makes a camera with these properties render without the vignette.
    static void ExemptFromVignette(engine::PropertyBlock& cameraProperties);

    // Grades unless grading has been switched off. Scenes that come before the first Apply are graded too.
    static engine::Color GradeBackground(engine::Color color);
    // Unchanged when there is no table.
    static engine::Color GradeByLut(engine::Color color);

private:
    static inline GradingState* current = nullptr;
};

} // namespace qeld
