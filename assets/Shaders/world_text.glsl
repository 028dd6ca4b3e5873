// Distance-field lettering that faces the camera, with a dark rim so that it reads on any crop. A vertex's
// position is the text's anchor, and its normal the offset from there across the picture.
#include "engine/camera.glsl"
#include "engine/instance.glsl"

#ifdef VERTEX
out vec2 uv;
out vec4 color;

void main() {
    vec3 offset = (_CameraRight * vertexNormal.x + _CameraUp * vertexNormal.y) * length(instanceTransform[0].xyz);
    uv = vertexUv;
    color = vertexColor;
    gl_Position = _ViewProjection * vec4(InstanceToWorld(vertexPosition) + offset, 1.0);
}
#else
const float LETTER_EDGE = 0.5;
const float RIM_EDGE = 0.2;

uniform sampler2D _Glyphs;
uniform vec4 _RimColor;
in vec2 uv;
in vec4 color;
out vec4 fragmentColor;

void main() {
    float field = texture(_Glyphs, uv).r;
    // Capped, or the whole quad of a tiny letter would show as rim.
    float pixel = clamp(fwidth(field), 1e-4, 2.0 * RIM_EDGE);
    vec2 inside = clamp((field - vec2(LETTER_EDGE, RIM_EDGE)) / pixel + 0.5, 0.0, 1.0);
    fragmentColor = vec4(mix(_RimColor.rgb, color.rgb, inside.x), color.a * inside.y);
}
#endif
