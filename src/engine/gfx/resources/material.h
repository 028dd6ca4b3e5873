#pragma once

#include "engine/gfx/property_block.h"

#include <memory>
#include <string>
#include <vector>

namespace qeld::engine {

enum class BlendMode {
    Opaque,
    // Opaque, but alpha decides how many of a pixel's samples are covered.
    Coverage,
    Alpha,
    Premultiplied,
    // Each channel keeps the larger of the target's value and the draw's: for off-screen passes.
    Max,
};

// How a fragment's depth is compared with the target's when `depthTest` is on.
enum class DepthCompare { LessEqual, Less, Always };

enum class CullMode { Back, None };

// How a surface is drawn: a shader, its switches and its values.
//
// A shader is one file of GLSL ES 3.00 under assets/Shaders, without a version or precision line. It is
// compiled when first drawn, once with VERTEX and once with FRAGMENT defined, and may `#include "file"`
// relative to that folder. The renderer supplies `float _Time`, `mat4 _ViewProjection` and `vec4 _TargetSize`
// (width, height and their reciprocals); Shaders/engine/ holds what cameras add. A uniform takes the first
// value found in the draw, the material, the camera and the globals; else it is zero, or a white texture.
//
// Colours in targets are sRGB-encoded and blend as such.
struct Material {
    // "canvas" is assets/Shaders/canvas.glsl.
    std::string shader;
    // Macros defined for this material, beside the global ones.
    std::vector<std::string> keywords;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    DepthCompare depthCompare = DepthCompare::LessEqual;
    PropertyBlock properties;

    // Such surfaces write no depth, and cameras draw them after all others, in order of submission.
    bool IsTransparent() const { return blend != BlendMode::Opaque && blend != BlendMode::Coverage; }
};

using MaterialPtr = std::shared_ptr<const Material>;

} // namespace qeld::engine
