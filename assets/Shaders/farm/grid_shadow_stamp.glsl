// Draws one mesh pose into a slot of the stamp atlases: along the sun, the stretch of each texel's ray that
// the mesh covers; from above, the height of its highest point over each sample.
#include "engine/instance.glsl"

uniform vec4 _StampAtlasSize;
uniform vec4 _StampAcross;
uniform vec4 _StampUp;
// (depth axis x, y, thickness along the sun, 0).
uniform vec4 _StampDepthAxis;
uniform vec4 _StampToSun;
uniform vec4 _StampDepthRange;
uniform vec4 _StampSamples;
// The slot: (x0, y0, x1, y1) of the atlas, ends exclusive.
uniform vec4 _StampRect;
uniform vec4 _StampNothing;
uniform mat4 _StampModel;
// (first texel of the slot relative to the mesh's anchor, the slot's corner in the atlas).
uniform vec4 _StampPlace;

#ifdef VERTEX
out float along;

void main() {
#ifdef _STAMP_CLEAR
    int corner = gl_VertexID % 6;
    vec2 at = vec2(corner == 1 || corner == 2 || corner == 4 ? 1.0 : 0.0,
                   corner == 2 || corner == 4 || corner == 5 ? 1.0 : 0.0);
    gl_Position = vec4(mix(_StampRect.xy, _StampRect.zw, at) * _StampAtlasSize.zw * 2.0 - 1.0, 0.0, 1.0);
    along = 0.0;
#else
    vec3 local = (_StampModel * vec4(vertexPosition, 1.0)).xyz;
#ifdef _STAMP_MESH_TOPS
    vec2 texel = (local.xy + 0.5) * _StampSamples.x;
    along = local.z;
    float depth = clamp(_StampDepthRange.y - local.z * _StampDepthRange.x, 0.0, 1.0);
#else
    vec2 texel = vec2(dot(_StampAcross.xyz, local), dot(_StampUp.xyz, local));
    along = dot(_StampToSun.xyz, local);
    float depth = 0.5;
#endif
    vec2 pixel = texel - _StampPlace.xy + _StampPlace.zw;
    gl_Position = vec4(pixel * _StampAtlasSize.zw * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
#endif
}
#else
in float along;
out vec4 result;

void main() {
    if (any(lessThan(gl_FragCoord.xy, _StampRect.xy)) || any(greaterThanEqual(gl_FragCoord.xy, _StampRect.zw)))
        discard;
#if defined(_STAMP_CLEAR)
    result = _StampNothing;
    gl_FragDepth = 1.0;
#elif defined(_STAMP_MESH_TOPS)
    result = vec4(along, 0.0, 0.0, 0.0);
#else
    // Kept by the largest of each channel: the far end of the stretch, and the near end negated.
    float thickness = _StampDepthAxis.z * 0.5;
    result = vec4(along + thickness, thickness - along, 0.0, 0.0);
#endif
}
#endif
