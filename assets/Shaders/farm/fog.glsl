// The farm fades into the sky below _MinZ, and is cut off above _MaxZ so that it never reaches the camera.
#include "farm/grading.glsl"

#ifdef FRAGMENT
uniform float _MinZ;
uniform float _MinFadeDistance;
uniform vec4 _MinFogColor;
uniform float _MaxZ;
uniform float _FadeDistance;

bool IsAboveCut(float z) {
    return z > _MaxZ;
}

vec3 ApplyFog(vec3 color, float z) {
    float below = clamp((_MinZ - z) / max(_MinFadeDistance, 1e-4), 0.0, 1.0);
    float above = clamp(1.0 - (_MaxZ - z) / max(_FadeDistance, 1e-4), 0.0, 1.0);
    float fog = max(smoothstep(0.0, 1.0, below), above);
    // Mixed in a roughly perceptual space: in linear light a bright sky would swallow the walls at once.
    vec3 mixed = mix(sqrt(color), sqrt(Sky(SrgbToLinear(_MinFogColor.rgb))), fog);
    return mixed * mixed;
}
#endif
