// How the farm's matt surfaces take light: warm in the sun, cool in the shade.
#include "farm/grid_shadows.glsl"

// Lets the sun reach a little way round a shape, which keeps the sides that face the player lively.
const float LIGHT_WRAP = 0.25;

float SunVisibility(vec3 position, vec3 normal) {
    return min(SunShadow(position, normal), GridShadow(position, normal));
}

vec3 MattLight(vec3 normal, float sunVisibility) {
    float facing = max((dot(normal, _TowardSun) + LIGHT_WRAP) / (1.0 + LIGHT_WRAP), 0.0);
    return AmbientLight(normal) + _SunColor * (facing * sunVisibility);
}
