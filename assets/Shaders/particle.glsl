// Small solid particles: the palette's colour times the instance's. They take no shadows and are lit more
// evenly than the farm, so that they stand out from it.
#include "engine/instance.glsl"
#include "engine/lighting.glsl"
#include "farm/fog.glsl"

#ifdef VERTEX
uniform sampler2D _Palette;
out vec3 color;
out float worldZ;

void main() {
    vec3 worldPosition = InstanceToWorld(vertexPosition);
    float facing = dot(normalize(InstanceNormalToWorld(vertexNormal)), _TowardSun) * 0.5 + 0.5;
    vec3 albedo = SrgbToLinear(textureLod(_Palette, vertexUv, 0.0).rgb) * SrgbToLinear(instanceColor.rgb);
    color = albedo * mix(vec3(0.55, 0.58, 0.68), vec3(1.15, 1.1, 1.0), facing);
    worldZ = worldPosition.z;
    gl_Position = _ViewProjection * vec4(worldPosition, 1.0);
}
#else
in vec3 color;
in float worldZ;
out vec4 fragmentColor;

void main() {
    fragmentColor = vec4(Grade(ApplyFog(max(color, 0.0), worldZ)), 1.0);
}
#endif
