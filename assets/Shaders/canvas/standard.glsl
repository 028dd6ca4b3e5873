// Blocks of colour, sprites, pictures and text in one shader, so that they share draws.
#include "canvas/common.glsl"

#ifdef FRAGMENT

// The values of Paint.
const int SOLID = 0;
const int SPRITE = 1;
const int PICTURE = 2;

// Shrunken sprites stay crisp when sampled from a slightly larger mip level.
const float SPRITE_MIP_BIAS = -0.5;

uniform sampler2D _MainTex;
uniform sampler2D _GlyphTex;

float GlyphCoverage() {
    float distance = texture(_GlyphTex, vUv).r - 0.5;
    float perPixel = length(vec2(dFdx(distance), dFdy(distance)));
    return clamp(distance / max(perPixel, 1e-4) + 0.5, 0.0, 1.0);
}

void main() {
    // A whole triangle takes one branch, so derivatives inside it are sound.
    vec4 paint = vec4(1.0);
    if (vPaint > PICTURE) {
        paint = vec4(GlyphCoverage());
    } else if (vPaint != SOLID) {
        paint = texture(_MainTex, vUv, SPRITE_MIP_BIAS);
        paint.rgb *= vPaint == SPRITE ? 1.0 : paint.a;
    }
    fragColor = paint * vec4(vColor.rgb, 1.0) * (vColor.a * ClipCoverage());
}

#endif
