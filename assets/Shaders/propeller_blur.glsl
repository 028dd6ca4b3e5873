// The disc that a spinning propeller sweeps. With STREAKS it is densest just behind its two blades.
#include "engine/instance.glsl"
#include "farm/grading.glsl"

#ifdef VERTEX
out vec2 fromHub;

void main() {
    fromHub = vertexUv * 2.0 - 1.0;
    gl_Position = _ViewProjection * vec4(InstanceToWorld(vertexPosition), 1.0);
}
#else
uniform vec4 _Color;
in vec2 fromHub;
out vec4 fragmentColor;

void main() {
    float radius = length(fromHub);
    float density = smoothstep(0.1, 0.35, radius) * (1.0 - smoothstep(0.88, 1.0, radius));
    density *= 0.65 + 0.35 * smoothstep(0.6, 0.85, radius);
#ifdef STREAKS
    float sinceBlade = fract(atan(fromHub.y, fromHub.x + 1e-5) / 3.14159265);
    density *= 0.35 + 0.65 * sinceBlade * sinceBlade;
#endif
    fragmentColor = vec4(Grade(SrgbToLinear(_Color.rgb)), _Color.a * density);
}
#endif
