// The ground mesh. Its faces are flat and span many blocks, so the blocks' bevelled edges and slightly
// different tints are painted on here: they are what lets a player count cells.
#include "engine/instance.glsl"
#include "farm/fog.glsl"
#include "farm/surface.glsl"

#ifdef VERTEX
out vec3 worldPosition;
out vec3 blockPosition;
flat out vec3 faceNormal;
centroid out vec3 albedo;

void main() {
    worldPosition = InstanceToWorld(vertexPosition);
    // Whole numbers on the blocks' corners, and half a block inside the face.
    blockPosition = vertexPosition + vec3(0.5, 0.5, 0.0) - vertexNormal * 0.5;
    faceNormal = vertexNormal;
    albedo = SrgbToLinear(vertexColor.rgb);
    gl_Position = _ViewProjection * vec4(worldPosition, 1.0);
}
#else
#include "farm/bevel.glsl"

in vec3 worldPosition;
in vec3 blockPosition;
flat in vec3 faceNormal;
centroid in vec3 albedo;
out vec4 fragmentColor;

const float BEVEL_SLOPE = 0.55;
const float SEAM_DARKNESS = 0.16;
const float TINT_SPREAD = 0.07;
const float CHECKER_CONTRAST = 0.08;

float BlockTint(vec3 block) {
    float random = fract(sin(dot(mod(block, 64.0), vec3(12.9898, 78.233, 37.719))) * 437.585);
    float checker = mod(block.x + block.y + block.z, 2.0);
    return 1.0 + (random - 0.5) * TINT_SPREAD + (checker - 0.5) * CHECKER_CONTRAST;
}

void main() {
    vec3 bevel = Bevel(blockPosition);
    if (IsAboveCut(worldPosition.z))
        discard;
#ifndef SHADOW_CASTER
    vec3 normal = normalize(faceNormal + bevel * BEVEL_SLOPE);
    float tint = BlockTint(floor(blockPosition)) * (1.0 - SEAM_DARKNESS * min(length(bevel), 1.0));
    vec3 color = albedo * tint * MattLight(normal, SunVisibility(worldPosition, faceNormal));
    fragmentColor = vec4(Grade(ApplyFog(color, worldPosition.z)), 1.0);
#endif
}
#endif
