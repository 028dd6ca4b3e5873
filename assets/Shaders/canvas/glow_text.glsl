// Text with an outer glow, for the keys' labels while the backlight is on. Everything that is not a glyph
// draws as the standard canvas shader would.
#include "canvas/common.glsl"

#ifdef FRAGMENT

#include "engine/glyph.glsl"

const int SOLID = 0;
const int PICTURE = 2;

uniform sampler2D _MainTex;
uniform sampler2D _GlyphTex;
// Colour and alpha of the glow, how far it reaches (0 to 1 of the field's spread) and how fast it fades.
uniform vec4 _GlowColor;
uniform float _GlowExtent;
uniform float _GlowPower;

void main() {
    if (vPaint <= PICTURE) {
        vec4 paint = vPaint == SOLID ? vec4(1.0) : texture(_MainTex, vUv);
        paint.rgb *= vPaint == 1 ? 1.0 : paint.a;
        fragColor = paint * vec4(vColor.rgb, 1.0) * (vColor.a * ClipCoverage());
        return;
    }
    float coverage = GlyphCoverage(_GlyphTex, vUv);
    float field = textureLod(_GlyphTex, vUv, 0.0).r;
    float start = 0.5 - 0.5 * clamp(_GlowExtent, 0.01, 1.0);
    float glow = pow(clamp((field - start) / (0.5 - start), 0.0, 1.0), max(_GlowPower, 0.01));
    vec4 text = vec4(vColor.rgb, 1.0) * (vColor.a * coverage);
    vec4 halo = vec4(_GlowColor.rgb, 1.0) * (_GlowColor.a * glow * vColor.a * (1.0 - coverage));
    fragColor = (text + halo) * ClipCoverage();
}

#endif
