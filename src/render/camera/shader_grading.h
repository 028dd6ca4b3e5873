#pragma once

#include "engine/base/math/color.h"

#include <optional>
#include <string_view>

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

// Whether anything has switched grading on or off yet. One lives in the game's run state.
struct GradingState {
    bool applied = false;
};

// Colour grading inside the farm's own shaders, from a baked 3D table. The same table grades single colours
// on the CPU, so that flat backgrounds match the farm's sky.
class ShaderGrading {
public:
    // The sky material of the graded farm.
    static constexpr std::string_view BACKGROUND_RESOURCE = "ShaderGradedBackground";

    // The game hands in its state at the start of a run and null as that state goes. Without one, the flat
    // backgrounds are graded.
    static void Use(GradingState* state) { current = state; }
    static void Release(const GradingState* state) {
        if (current == state)
            current = nullptr;
    }

    static void Apply(bool on, const std::optional<Vignette>& vignette);
    // Whether the farm's shaders grade: what the last Apply left in the graphics' keywords.
    static bool On();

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
