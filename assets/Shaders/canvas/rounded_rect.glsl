// A rectangle with round corners, drawn from its own size so that one quad serves every size and radius.
// The texture coordinate is the vertex's corner, from (0, 0) to (1, 1); extra holds the width, the height
// and the corner radius.
#include "canvas/common.glsl"

#ifdef FRAGMENT

#include "canvas/rounded_box.glsl"

void main() {
    vec2 size = vExtra.xy;
    float distance = RoundedBoxDistance((vUv - 0.5) * size, 0.5 * size, vExtra.z);
    // One pixel of soft edge, whatever the scale.
    float coverage = clamp(0.5 - distance / max(fwidth(distance), 1e-4), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, 1.0) * (vColor.a * coverage * ClipCoverage());
}

#endif
