// The backlight's glow around each key: a rainbow that drifts across the keyboard, a whitish core at the
// key's edge, and rings that run outward from pressed keys with a flash on the key itself.
//
// Each quad surrounds one key. Its texture coordinate is the offset from the key's centre, and extra holds the
// key's half width, half height and corner radius. The keyboard sets the _KbRgb values every frame.
#include "canvas/common.glsl"

#ifdef FRAGMENT

#include "canvas/rounded_box.glsl"

uniform float _KbRgbTime;
// Drift speed, spread per pixel, and the direction along which the hue changes.
uniform vec4 _KbRgbHue;
// Saturation, brightness, core whiteness and core tightness.
uniform vec4 _KbRgbColor;
// Radius in pixels, intensity at the present fade, falloff exponent and ripple boost.
uniform vec4 _KbRgbGlow;
// Speed and width in key heights, lifetime and weakening per key height.
uniform vec4 _KbRgbRipple;
// Flash strength and decay, the key height in pixels, and the ring's strength.
uniform vec4 _KbRgbFlash;
// Centre in pixels, start on the effect's clock, strength (0 for an empty slot).
uniform vec4 _KbRgbRipples[8];

// The glow has faded out where the exponent reaches this.
const float CUTOFF_LOG = 4.6;

vec3 HueColor(float hue, float saturation) {
    vec3 rgb = clamp(abs(mod(hue * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return mix(vec3(1.0), rgb, saturation);
}

float Ripples(vec2 at) {
    float unit = max(_KbRgbFlash.z, 1e-3);
    float sum = 0.0;
    for (int i = 0; i < 8; ++i) {
        vec4 ripple = _KbRgbRipples[i];
        float age = _KbRgbTime - ripple.z;
        if (ripple.w <= 0.0 || age < 0.0)
            continue;
        float dist = length(at - ripple.xy) / unit;
        float ring = (dist - age * _KbRgbRipple.x) / max(_KbRgbRipple.y, 1e-4);
        float life = exp(-age / max(_KbRgbRipple.z, 1e-4));
        float flash = exp(-age / max(_KbRgbFlash.y, 1e-4));
        float near = clamp(1.0 - 2.0 * dist, 0.0, 1.0);
        sum += ripple.w * (_KbRgbFlash.w * exp(-ring * ring) * life / (dist * _KbRgbRipple.w + 1.0) +
                           _KbRgbFlash.x * near * flash);
    }
    return sum;
}

void main() {
    float outside = max(RoundedBoxDistance(vUv, vExtra.xy, vExtra.z), 0.0);
    float reach = pow(outside / max(_KbRgbGlow.x, 1e-4), max(_KbRgbGlow.z, 0.1));
    float cutoff = exp(-CUTOFF_LOG);
    float glow = max(exp(-reach) - cutoff, 0.0) / (1.0 - cutoff);

    float hue = fract(_KbRgbHue.y * dot(vPosition, _KbRgbHue.zw) - _KbRgbHue.x * _KbRgbTime);
    float core = _KbRgbColor.z * exp(-reach * _KbRgbColor.w);
    vec3 color = mix(HueColor(hue, _KbRgbColor.x), vec3(1.0), clamp(core, 0.0, 1.0)) * _KbRgbColor.y;

    float alpha = glow * _KbRgbGlow.y * (1.0 + Ripples(vPosition) * _KbRgbGlow.w);
    alpha = clamp(alpha, 0.0, 1.0) * vColor.a * ClipCoverage();
    fragColor = vec4(color * vColor.rgb, 1.0) * alpha;
}

#endif
