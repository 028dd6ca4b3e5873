// Blocks of colour, sprites, pictures and text in one shader, so that they share draws.
#include "canvas/common.glsl"

#ifdef FRAGMENT

#include "engine/glyph.glsl"

// The values of Paint.
const int SOLID = 0;
const int SPRITE = 1;
const int PICTURE = 2;

// Shrunken sprites stay crisp when sampled from a slightly larger mip level.
const float SPRITE_MIP_BIAS = -0.5;

uniform sampler2D _MainTex;
uniform sampler2D _GlyphTex;

void main() {
    // A whole triangle takes one branch, so derivatives inside it are sound.
    vec4 paint = vec4(1.0);
    if (vPaint > PICTURE) {
        paint = vec4(GlyphCoverage(_GlyphTex, vUv));
    } else if (vPaint != SOLID) {
        paint = texture(_MainTex, vUv, SPRITE_MIP_BIAS);
        paint.rgb *= vPaint == SPRITE ? 1.0 : paint.a;
    }
    fragColor = paint * vec4(vColor.rgb, 1.0) * (vColor.a * ClipCoverage());
}

#endif
