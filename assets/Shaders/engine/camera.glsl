// What every camera tells its shaders, in world space.

uniform vec3 _CameraPosition;
uniform vec3 _CameraRight;
uniform vec3 _CameraUp;
// Width and height in pixels, then their reciprocals.
uniform vec4 _TargetSize;
