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

// The sun shadow of the ground and the plants, drawn beforehand on a plane of texels across the sun.
uniform highp sampler2D _GridShadowCacheDepth;
uniform sampler2D _GridShadowCacheFar;
// x 1 while a drawing is bound, y texels per block.
uniform vec4 _GridShadowCacheFrame;
uniform vec4 _GridShadowCacheAcross;
// w: how far along the sun one texel row climbs.
uniform vec4 _GridShadowCacheUp;
// z: the depth of the farm's middle; w: the window's bottom.
uniform vec4 _GridShadowCacheDepthAxis;
// columns, rows of a strip, shift from strip to strip, texture rows.
uniform vec4 _GridShadowCacheStrips;
uniform vec4 _GridShadowCacheEdge0;
uniform vec4 _GridShadowCacheEdge1;
uniform vec4 _GridShadowCacheEdge2;

bool InsideWindow(vec2 texel) {
    return abs(dot(_GridShadowCacheEdge0.xy, texel) - _GridShadowCacheEdge0.z) < _GridShadowCacheEdge0.w &&
           abs(dot(_GridShadowCacheEdge1.xy, texel) - _GridShadowCacheEdge1.z) < _GridShadowCacheEdge1.w &&
           abs(dot(_GridShadowCacheEdge2.xy, texel) - _GridShadowCacheEdge2.z) < _GridShadowCacheEdge2.w;
}

// 1 where the sun reaches the point at `depth` along it through texel (u, v), 0 where something stands
// before it. `along` is the point's exact row.
float LitInTexel(float u, float v, float depth, float along) {
    float columns = _GridShadowCacheStrips.x;
    float rows = _GridShadowCacheStrips.y;
    float strip = floor(v / rows);
    float column = mod(u - _GridShadowCacheStrips.z * strip, columns);
    vec2 stored = texelFetch(_GridShadowCacheDepth, ivec2(int(column), int(v - rows * strip)), 0).rg;
    float bias = 1.5 / _GridShadowCacheFrame.y;
    float d = depth - (v + 0.5 - along) * _GridShadowCacheUp.w;
    return (d + bias >= stored.x || d >= stored.y - bias) ? 1.0 : 0.0;
}

// How much of a box two texels wide around `x` each of three texels from floor(x - 1) covers.
vec3 BoxWeights(float x) {
    float into = x - 1.0 - floor(x - 1.0);
    return vec3(1.0 - into, 1.0, into) * 0.5;
}

float CachedLight(vec3 point) {
    float along = dot(_GridShadowCacheUp.xyz, point);
    vec2 texel = vec2(dot(_GridShadowCacheAcross.xyz, point), along);
    if (!InsideWindow(texel)) {
        vec2 uv = (point.xy + 0.5) / max(_GridShadowParams.xy, vec2(1.0));
        return point.z >= _GridShadowCacheDepthAxis.w ? 1.0 : textureLod(_GridShadowCacheFar, uv, 0.0).r;
    }
    float depth = dot(_GridShadowCacheDepthAxis.xy, point.xy) - _GridShadowCacheDepthAxis.z;
    // Averaged over a little more than the texel, so that edges are soft and show no steps.
    vec2 first = floor(texel - 1.0);
    vec3 across = BoxWeights(texel.x);
    vec3 up = BoxWeights(texel.y);
    float light = 0.0;
    for (int j = 0; j < 3; ++j) {
        vec3 row = vec3(LitInTexel(first.x, first.y + float(j), depth, along),
                        LitInTexel(first.x + 1.0, first.y + float(j), depth, along),
                        LitInTexel(first.x + 2.0, first.y + float(j), depth, along));
        light += dot(row, across) * up[j];
    }
    return light;
}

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
float GridShadow(vec3 position, vec3 normal) {
    if (_GridShadowParams.x == 0.0)
        return 1.0;
    vec3 point = WorldToGrid(vec4(position, 1.0));
    float light = BlobLight(point, normalize(WorldToGrid(vec4(_TowardSun, 0.0))));
    if (_GridShadowCacheFrame.x != 0.0) {
        // A little way off the surface, so that a face the sun grazes does not shade itself.
        vec3 away = normalize(WorldToGrid(vec4(normal, 0.0))) * (2.0 / _GridShadowCacheFrame.y);
        light = min(light, CachedLight(point + away));
    }
    return mix(1.0, light, _GridShadowStrength);
}
#else
float GridShadow(vec3 position, vec3 normal) {
    return 1.0;
}
#endif
