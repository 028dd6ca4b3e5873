// The heights of what stands over the farm, and from them the sun shadow beyond the stored window: each far
// texel is the share of its four height samples that the depth map leaves lit.
#include "farm/grid_shadow_pieces.glsl"

uniform vec4 _FarTarget;
uniform vec4 _FarDepthRange;
// (samples per cell, samples per far texel along each side, 1 / samples per cell, 0).
uniform vec4 _FarSamples;
uniform highp sampler2D _FarTops;
uniform highp sampler2D _FarDepthMap;
uniform vec4 _FarStrips;
uniform vec4 _FarStripsInverse;
uniform vec4 _FarAcross;
uniform vec4 _FarUp;
// (depth axis x, y, bias, the window's bottom).
uniform vec4 _FarDepthAxis;
uniform vec4 _MapNothing;
uniform highp sampler2D _StampTopsAtlas;

#ifdef VERTEX
flat out vec4 extra;

void main() {
    vec4 rect = PieceRecord(0);
    gl_Position = PieceCorner(rect, _FarTarget.xy);
#if defined(_FAR_TOPS_BOXES) || defined(_FAR_TOPS_STAMPS)
    extra = PieceRecord(1);
#else
    extra = vec4(0.0);
#endif
}
#else
flat in vec4 extra;
out vec4 result;

// Heights go into the depth buffer relative to the window's bottom, so that a farm dug deep keeps its order.
void KeepHeight(float height) {
    result = vec4(height, 0.0, 0.0, 0.0);
    gl_FragDepth = clamp(_FarDepthRange.y - (height - _FarDepthAxis.w) * _FarDepthRange.x, 0.0, 1.0);
}

bool LitAt(vec3 p) {
    float a = dot(_FarUp.xyz, p);
    float v = floor(a);
    float u = floor(dot(_FarAcross.xyz, p));
    vec2 row = StoredRow(v);
    if (u < row.x || u > row.y)
        return p.z >= _FarDepthAxis.w;
    float strip = floor(v / _FarStrips.y);
    float column = mod(u - _FarStrips.z * strip, _FarStrips.x);
    vec2 texel = texelFetch(_FarDepthMap, ivec2(int(column), int(v - _FarStrips.y * strip)), 0).rg;
    float depth = _FarDepthAxis.x * p.x + _FarDepthAxis.y * p.y - _FarUp.w - (v + 0.5 - a) * _FarAcross.w;
    return depth + _FarDepthAxis.z >= texel.x || depth >= texel.y - _FarDepthAxis.z;
}

void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
#if defined(_FAR_TOPS_CLEAR)
    result = vec4(_MapNothing.x, 0.0, 0.0, 0.0);
    gl_FragDepth = 1.0;
#elif defined(_FAR_TOPS_BOXES)
    KeepHeight(extra.x);
#elif defined(_FAR_TOPS_STAMPS)
    float height = texelFetch(_StampTopsAtlas, texel + ivec2(extra.xy), 0).r;
    if (height <= _MapNothing.x)
        discard;
    KeepHeight(height + extra.z);
#else
    int samples = 0;
    int lit = 0;
    int across = int(_FarSamples.y);
    for (int k = 0; k < across; ++k) {
        for (int s = 0; s < across; ++s) {
            ivec2 at = texel * across + ivec2(s, k);
            float h = texelFetch(_FarTops, at, 0).r;
            if (!(h > _MapNothing.x))
                continue;
            ++samples;
            vec3 point = vec3((vec2(at) + 0.5) * _FarSamples.z - 0.5, h + 0.01);
            lit += LitAt(point) ? 1 : 0;
        }
    }
    result = vec4(samples == 0 ? 1.0 : float(lit) / float(samples), 0.0, 0.0, 1.0);
#endif
}
#endif
