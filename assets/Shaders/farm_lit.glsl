// Models coloured by the palette.
//   FOG             fades with depth and is cut off near the camera
//   LOOSE_BLOCK     a unit cube in the instance's colour, with edges that set it off from its like
//   SPIN            turns about its own z axis at _SpinSpeed radians per second
//   SHINY           reflects the sun, as polished metal does
#include "engine/instance.glsl"
#include "farm/fog.glsl"
#include "farm/surface.glsl"

#ifdef VERTEX
uniform sampler2D _Palette;
uniform float _Time;
uniform float _SpinSpeed;
out vec3 worldPosition;
out vec3 worldNormal;
centroid out vec3 albedo;
#ifdef LOOSE_BLOCK
out vec3 blockPosition;
#endif

vec3 Spun(vec3 v) {
#ifdef SPIN
    float angle = mod(_Time * _SpinSpeed, 6.2831853);
    v.xy = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * v.xy;
#endif
    return v;
}

void main() {
    worldPosition = InstanceToWorld(Spun(vertexPosition));
    worldNormal = InstanceNormalToWorld(Spun(vertexNormal));
#ifdef LOOSE_BLOCK
    albedo = SrgbToLinear(instanceColor.rgb);
    blockPosition = vertexPosition + 0.5 - vertexNormal * 0.5;
#else
    albedo = SrgbToLinear(textureLod(_Palette, vertexUv, 0.0).rgb);
#endif
    gl_Position = _ViewProjection * vec4(worldPosition, 1.0);
}
#else
in vec3 worldPosition;
in vec3 worldNormal;
centroid in vec3 albedo;
out vec4 fragmentColor;

#ifdef LOOSE_BLOCK
#include "farm/bevel.glsl"
in vec3 blockPosition;
const float EDGE_DARKNESS = 0.3;
#endif

vec3 Gleam(vec3 normal) {
    vec3 toEye = normalize(_CameraPosition - worldPosition);
    float highlight = pow(max(dot(normal, normalize(toEye + _TowardSun)), 0.0), 24.0);
    float rim = pow(1.0 - max(dot(normal, toEye), 0.0), 3.0);
    return _SunColor * (highlight * 0.6 + rim * 0.3);
}

void main() {
    vec3 surface = albedo;
#ifdef LOOSE_BLOCK
    surface *= 1.0 - EDGE_DARKNESS * min(length(Bevel(blockPosition)), 1.0);
#endif
#ifdef FOG
    if (IsAboveCut(worldPosition.z))
        discard;
#endif
#ifndef SHADOW_CASTER
    vec3 normal = normalize(gl_FrontFacing ? worldNormal : -worldNormal);
    vec3 color = surface * MattLight(normal, SunVisibility(worldPosition, normal));
#ifdef SHINY
    color += sqrt(albedo) * Gleam(normal);
#endif
#ifdef FOG
    color = ApplyFog(color, worldPosition.z);
#endif
    fragmentColor = vec4(Grade(color), 1.0);
#endif
}
#endif
