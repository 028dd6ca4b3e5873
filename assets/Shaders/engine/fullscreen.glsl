// The vertex stage of a camera's sky. `screenUv` runs from 0 to 1 across the picture.

#ifdef VERTEX
layout(location = 0) in vec3 vertexPosition;
out vec2 screenUv;

void main() {
    screenUv = vertexPosition.xy * 0.5 + 0.5;
    gl_Position = vec4(vertexPosition.xy, 0.0, 1.0);
}
#else
in vec2 screenUv;
#endif
