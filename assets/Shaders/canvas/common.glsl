// What every shader of a canvas graphic shares: the vertex stage, and the clip for the fragment stage.
// The attributes are those of ScreenVertex. A fragment stage writes premultiplied colour.

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec4 vExtra;
// In canvas units, which are screen pixels.
VARYING vec2 vPosition;
// Pixels inside the clip's left, bottom, right and top edge, over the width of that edge's fade.
VARYING vec4 vInsideClip;
flat VARYING int vPaint;

#ifdef VERTEX

layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aStyle;
layout(location = 4) in vec4 aClip;
layout(location = 5) in vec4 aExtra;

uniform mat4 _ViewProjection;

void main() {
    vec3 style = round(aStyle.xyz * 255.0);
    vec2 fadeWidth = max(style.yz, 1.0);
    // The half pixel leaves a pixel whole when its edge lies on the clip's.
    vInsideClip = (vec4(aPosition - aClip.xy, aClip.zw - aPosition) + 0.5) / fadeWidth.xyxy;
    vPaint = int(style.x);
    vUv = aUv;
    vColor = aColor;
    vExtra = aExtra;
    vPosition = aPosition;
    gl_Position = _ViewProjection * vec4(aPosition, 0.0, 1.0);
}

#else

out vec4 fragColor;

float ClipCoverage() {
    vec2 inside = clamp(min(vInsideClip.xy, vInsideClip.zw), 0.0, 1.0);
    return inside.x * inside.y;
}

#endif
