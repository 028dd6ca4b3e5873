// The sun, the sky's light and the sun's shadow map. Colours are linear.
//
// SUN_SHADOWS is defined for draws that receive shadows. SHADOW_CASTER is defined while the map is drawn,
// when a fragment stage need not work out a colour.

uniform vec3 _TowardSun;
uniform vec3 _SunColor;
uniform vec3 _SkyColor;
uniform vec3 _GroundColor;

vec3 AmbientLight(vec3 normal) {
    return mix(_GroundColor, _SkyColor, normal.z * 0.5 + 0.5);
}

#if defined(SUN_SHADOWS) && defined(FRAGMENT)
uniform sampler2DShadow _SunShadowMap;
uniform mat4 _SunShadowMatrix;
// The side of a texel in the map, and in the world.
uniform vec2 _SunShadowTexel;
uniform float _SunShadowStrength;

// 1 in full sun.
float SunShadow(vec3 position, vec3 normal) {
    vec3 lifted = position + (normal * 2.0 + _TowardSun) * _SunShadowTexel.y;
    vec3 p = (_SunShadowMatrix * vec4(lifted, 1.0)).xyz * 0.5 + 0.5;
    if (any(greaterThan(abs(p - 0.5), vec3(0.5))))
        return 1.0;
    vec3 reach = vec3(0.75, -0.75, 0.0) * _SunShadowTexel.x;
    float lit = texture(_SunShadowMap, p + reach.xxz) + texture(_SunShadowMap, p + reach.xyz) +
                texture(_SunShadowMap, p + reach.yxz) + texture(_SunShadowMap, p + reach.yyz);
    return mix(1.0, lit * 0.25, _SunShadowStrength);
}
#else
float SunShadow(vec3 position, vec3 normal) {
    return 1.0;
}
#endif
