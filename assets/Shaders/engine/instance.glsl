// The inputs of a model's vertex stage: the vertex, and the instance that is being drawn.

uniform mat4 _ViewProjection;

#ifdef VERTEX
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec2 vertexUv;
layout(location = 3) in vec4 vertexColor;
layout(location = 8) in mat4 instanceTransform;
layout(location = 12) in vec4 instanceColor;

vec3 InstanceToWorld(vec3 position) {
    return (instanceTransform * vec4(position, 1.0)).xyz;
}

// The cofactor matrix keeps normals upright under uneven scales, and needs no inverse.
vec3 InstanceNormalToWorld(vec3 normal) {
    mat3 m = mat3(instanceTransform);
    return mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * normal;
}
#endif
