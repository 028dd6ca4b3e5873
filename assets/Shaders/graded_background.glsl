// The sky behind the farm, graded like everything in front of it.
#include "engine/fullscreen.glsl"
#include "farm/grading.glsl"

#ifdef FRAGMENT
// Linear.
uniform vec4 _ShaderGradingBackground;
out vec4 fragmentColor;

void main() {
    fragmentColor = vec4(Grade(Sky(_ShaderGradingBackground.rgb)), 1.0);
}
#endif
