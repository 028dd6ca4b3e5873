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

// Colour grading inside the farm's own shaders, from a baked 3D table. The same table grades single colours
// on the CPU, so that flat backgrounds match the farm's sky.
class ShaderGrading {
public:
    static void Apply(bool on, const std::optional<Vignette>& vignette);
    static bool On() { return isOn; }

    // The colour of the graded sky.
    static void SetBackground(engine::Color color);
    // Makes a camera with these properties render without the vignette.
    static void ExemptFromVignette(engine::PropertyBlock& cameraProperties);

    // Grades unless grading has been switched off. Scenes that come before the first Apply are graded too.
    static engine::Color GradeBackground(engine::Color color);
    // Unchanged when there is no table.
    static engine::Color GradeByLut(engine::Color color);

    // As at the start of a run.
    static void ResetStatics();

private:
    static inline bool isOn = false;
    static inline bool applied = false;
};

} // namespace qeld
