// The shadows that the farm works out on its own grid. Grid space is farm space with x negated.
#include "engine/lighting.glsl"

#if defined(FRAGMENT) && (defined(_GRID_SHADOWS_LOW) || defined(_GRID_SHADOWS_HIGH))
uniform mat4 _GridShadowWorldToFarm;
// The grid's width and height; zero in draws that take no grid shadows.
uniform vec4 _GridShadowParams;
uniform float _GridShadowStrength;
// Light left over by flying casters on the plane z = 0, and the height of their undersides.
uniform sampler2D _GridShadowCasterMap;
uniform vec4 _GridShadowCasterMapFrame;

vec3 WorldToGrid(vec4 world) {
    return (_GridShadowWorldToFarm * world).xyz * vec3(-1.0, 1.0, 1.0);
}

float BlobLight(vec3 point, vec3 towardSun) {
    vec2 onPlane = point.xy - towardSun.xy * (point.z / max(towardSun.z, 0.01));
    vec2 uv = onPlane * _GridShadowCasterMapFrame.xy + _GridShadowCasterMapFrame.zw;
    vec2 caster = textureLod(_GridShadowCasterMap, uv, 0.0).rg;
    return point.z < caster.y ? caster.x : 1.0;
}

// 1 in full sun. Every kind of grid shadow multiplies into `light`.
float GridShadow(vec3 position) {
    if (_GridShadowParams.x == 0.0)
        return 1.0;
    vec3 point = WorldToGrid(vec4(position, 1.0));
    float light = BlobLight(point, normalize(WorldToGrid(vec4(_TowardSun, 0.0))));
    return mix(1.0, light, _GridShadowStrength);
}
#else
float GridShadow(vec3 position) {
    return 1.0;
}
#endif
