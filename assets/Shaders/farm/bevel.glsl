// The edges that are painted onto flat blocks. Fragment stage only.

const float BEVEL_WIDTH = 0.045;

// Per axis, how much of this pixel lies on a bevel, signed by the way the bevel faces. `blockPosition` is
// whole on the blocks' corners, and lies half a block inside the face.
vec3 Bevel(vec3 blockPosition) {
    vec3 fromMiddle = fract(blockPosition) - 0.5;
    vec3 pixel = max(fwidth(blockPosition), 1e-4);
    vec3 covered = clamp((abs(fromMiddle) - (0.5 - BEVEL_WIDTH)) / pixel + 0.5, 0.0, 1.0);
    // A bevel thinner than a pixel fades out instead of flickering.
    return sign(fromMiddle) * covered * min(BEVEL_WIDTH / pixel, 1.0);
}
