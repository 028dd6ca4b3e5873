// Reads the glyph atlas, a distance field with its edge at one half. For fragment stages.

// The texels that the field spans from 0 to 1: twice GlyphBitmap::SPREAD.
const float GLYPH_FIELD_TEXELS = 12.0;
// Below this many texels per pixel, one sample misses nothing.
const float GLYPH_SUPERSAMPLE_FROM = 1.5;

// How much of the pixel the glyph covers.
float GlyphCoverage(sampler2D atlas, vec2 uv) {
    vec2 across = dFdx(uv);
    vec2 up = dFdy(uv);
    float texelsPerPixel = max(0.5 * (length(across) + length(up)) * float(textureSize(atlas, 0).x), 1e-4);
    float pixelsPerUnit = GLYPH_FIELD_TEXELS / texelsPerPixel;
    if (texelsPerPixel < GLYPH_SUPERSAMPLE_FROM)
        return clamp((textureLod(atlas, uv, 0.0).r - 0.5) * pixelsPerUnit + 0.5, 0.0, 1.0);

    // Small text has strokes thinner than a pixel, so each quarter of the pixel is sampled.
    vec2 a = 0.25 * (across + up);
    vec2 b = 0.25 * (across - up);
    vec4 field = vec4(textureLod(atlas, uv + a, 0.0).r, textureLod(atlas, uv - a, 0.0).r,
                      textureLod(atlas, uv + b, 0.0).r, textureLod(atlas, uv - b, 0.0).r);
    return dot(clamp((field - 0.5) * max(2.0 * pixelsPerUnit, 1.0) + 0.5, 0.0, 1.0), vec4(0.25));
}
