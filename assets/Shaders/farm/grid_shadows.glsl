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

// The stored (reaches, begins) of texel (u, v); `padded` reads the row below the strip's seam from the
// strip's own padding row.
vec2 CachedDepths(float u, float v, float strip) {
    float columns = _GridShadowCacheStrips.x;
    float rows = _GridShadowCacheStrips.y;
    float row = v - rows * strip;
    float column = mod(u - _GridShadowCacheStrips.z * strip, columns);
    return texelFetch(_GridShadowCacheDepth, ivec2(int(column), int(row)), 0).rg;
}

// 1 where the sun reaches a texel's point, 0 where something stands before it.
float LitInTexel(float u, float v, float strip, float depth, float along) {
    vec2 stored = CachedDepths(u, v, strip);
    float bias = 1.5 / _GridShadowCacheFrame.y;
    float d = depth - (v + 0.5 - along) * _GridShadowCacheUp.w;
    return (d + bias >= stored.x || d >= stored.y - bias) ? 1.0 : 0.0;
}

float CachedLight(vec3 point) {
    float along = dot(_GridShadowCacheUp.xyz, point);
    vec2 texel = vec2(dot(_GridShadowCacheAcross.xyz, point), along);
    if (!InsideWindow(texel)) {
        vec2 uv = (point.xy + 0.5) / max(_GridShadowParams.xy, vec2(1.0));
        return point.z >= _GridShadowCacheDepthAxis.w ? 1.0 : textureLod(_GridShadowCacheFar, uv, 0.0).r;
    }
    float depth = dot(_GridShadowCacheDepthAxis.xy, point.xy) - _GridShadowCacheDepthAxis.z;
    // Four texels, weighed by where the point falls between their centres, soften the edges.
    vec2 corner = texel - 0.5;
    vec2 first = floor(corner);
    vec2 weight = corner - first;
    float rows = _GridShadowCacheStrips.y;
    float strip = floor(first.y / rows);
    float lower = mix(LitInTexel(first.x, first.y, strip, depth, along),
                      LitInTexel(first.x + 1.0, first.y, strip, depth, along), weight.x);
    // The row above the seam lies in this strip's padding row.
    float upperStrip = first.y + 1.0 - rows * strip == rows ? strip : floor((first.y + 1.0) / rows);
    float upper = mix(LitInTexel(first.x, first.y + 1.0, upperStrip, depth, along),
                      LitInTexel(first.x + 1.0, first.y + 1.0, upperStrip, depth, along), weight.x);
    return mix(lower, upper, weight.y);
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
float GridShadow(vec3 position) {
    if (_GridShadowParams.x == 0.0)
        return 1.0;
    vec3 point = WorldToGrid(vec4(position, 1.0));
    float light = BlobLight(point, normalize(WorldToGrid(vec4(_TowardSun, 0.0))));
    if (_GridShadowCacheFrame.x != 0.0)
        light = min(light, CachedLight(point));
    return mix(1.0, light, _GridShadowStrength);
}
#else
float GridShadow(vec3 position) {
    return 1.0;
}
#endif
