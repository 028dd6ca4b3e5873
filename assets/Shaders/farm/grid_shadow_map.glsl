// Draws the sun-shadow depth map: each texel keeps (reaches, begins) of the first thing that its ray toward
// the sun meets. The texel plane folds into the texture by strips; every piece says how its texels map back.
#include "farm/grid_shadow_pieces.glsl"

uniform vec4 _MapSize;
// (trace centre u, v, how far along the sun one row climbs, 0).
uniform vec4 _MapTraceCenter;
uniform vec4 _MapAcrossStep;
uniform vec4 _MapUpStep;
uniform vec4 _MapInverseToSun;
uniform vec4 _MapDepthRange;
uniform vec4 _MapNothing;
uniform highp sampler2D _StampAtlas;

#ifdef VERTEX
flat out vec4 offset;
flat out vec4 low;
flat out vec4 high;

void main() {
    gl_Position = PieceCorner(PieceRecord(0), _MapSize.xy);
    offset = PieceRecord(1);
#if defined(_MAP_BOXES) || defined(_MAP_STAMPS)
    low = PieceRecord(2);
#else
    low = vec4(0.0);
#endif
#ifdef _MAP_BOXES
    high = PieceRecord(3);
#else
    high = vec4(0.0);
#endif
}
#else
flat in vec4 offset;
flat in vec4 low;
flat in vec4 high;
out vec4 result;

// Whether texel u of row v lies in the window's stored rows.
bool Stored(float u, float v) {
    vec2 row = StoredRow(v);
    return u >= row.x && u <= row.y;
}

// Rounded to the nearest 16-bit float, ties to even, as the CPU's drawing rounds: the target's own conversion
// may cut instead.
float ToHalf(float x) {
    float size = abs(x);
    if (size < 6.1035156e-5)
        return roundEven(x * 16777216.0) / 16777216.0;
    float step = exp2(floor(log2(size)) - 10.0);
    if (size >= 2048.0 * step)
        step *= 2.0;
    else if (size < 1024.0 * step)
        step *= 0.5;
    return roundEven(x / step) * step;
}

void Keep(float reaches, float begins) {
    result = vec4(ToHalf(reaches), ToHalf(begins), 0.0, 0.0);
    gl_FragDepth = clamp(_MapDepthRange.y - begins * _MapDepthRange.x, 0.0, 1.0);
}

void main() {
    vec2 plane = floor(gl_FragCoord.xy) + offset.xy;
#ifdef _MAP_CLEAR
    result = vec4(_MapNothing.x, _MapNothing.x, 0.0, 0.0);
    gl_FragDepth = 1.0;
#else
    // A padding texel repeats the first row of the next strip over the columns of the row before it.
    if (!Stored(plane.x, plane.y + min(offset.z, 0.0)))
        discard;
    vec2 c = plane - _MapTraceCenter.xy + 0.5;
    float rowDepth = -_MapTraceCenter.z * c.y;
#ifdef _MAP_BOXES
    vec3 start = _MapUpStep.xyz * c.y + _MapAcrossStep.xyz * c.x;
    vec3 t1 = (low.xyz - start) * _MapInverseToSun.xyz;
    vec3 t2 = (high.xyz - start) * _MapInverseToSun.xyz;
    vec3 lo = min(t1, t2);
    vec3 hi = max(t1, t2);
    float near = max(max(lo.x, lo.y), lo.z);
    float far = min(min(hi.x, hi.y), hi.z);
    if (near > far)
        discard;
    Keep(rowDepth + far, rowDepth + near);
#else
    vec2 stamp = texelFetch(_StampAtlas, ivec2(plane + low.xy), 0).rg;
    if (stamp.x <= _MapNothing.x)
        discard;
    Keep(stamp.x + low.z + rowDepth, -stamp.y + low.z + rowDepth);
#endif
#endif
}
#endif
