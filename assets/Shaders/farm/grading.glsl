// The last step of every farm shader: from linear light to the picture's colour. Grading here saves
// phones a pass over the whole screen.
#include "engine/camera.glsl"
#include "engine/color.glsl"

#ifdef FRAGMENT
uniform sampler3D _ShaderGradingLut;
uniform vec4 _ShaderGradingLutParams;
uniform vec4 _ShaderGradingVignette;

vec2 ScreenUv() {
    return gl_FragCoord.xy * _TargetSize.zw;
}

vec3 Grade(vec3 color) {
#ifdef _SHADER_GRADING
    vec2 offCenter = (ScreenUv() - 0.5) * _ShaderGradingVignette.xy;
    float falloff = max(1.0 - dot(offCenter, offCenter), 0.0);
    vec3 index = sqrt(clamp(color * falloff * falloff, 0.0, 1.0));
    vec3 uvw = index * _ShaderGradingLutParams.x + _ShaderGradingLutParams.y;
    // Less than one step of noise, or the sky's slow gradient would show as bands.
    float dither = fract(dot(gl_FragCoord.xy, vec2(0.754877, 0.569840))) - 0.5;
    return textureLod(_ShaderGradingLut, uvw + dither / 255.0, 0.0).rgb;
#else
    return LinearToSrgb(color);
#endif
}

// The sky behind this pixel: the theme's background with morning light in the upper left. Fog ends in
// the same colour, so that the farm melts into it.
vec3 Sky(vec3 background) {
#ifdef _SHADER_GRADING
    const vec3 MORNING = vec3(1.0, 0.93, 0.74);
    const vec3 DEPTHS = vec3(0.55, 0.76, 1.0);
    const vec3 HEIGHTS = vec3(1.15, 1.14, 1.16);
    vec2 uv = ScreenUv();
    float glow = max(1.0 - length((uv - vec2(0.1, 1.05)) * vec2(0.7, 0.95)), 0.0);
    float brightness = dot(background, vec3(0.3, 0.5, 0.2));
    return mix(background * mix(DEPTHS, HEIGHTS, uv.y), MORNING * (brightness * 1.9), glow * glow * 0.85);
#else
    return background;
#endif
}
#endif
