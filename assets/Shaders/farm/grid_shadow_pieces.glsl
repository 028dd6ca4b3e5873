// The pieces that the sun-shadow passes draw: one quad per piece over a rectangle of its target, described by
// a few records of four floats in a texture 1024 records wide.
uniform highp sampler2D _MapRecords;
// x: the pass's first record, y: records per piece.
uniform vec4 _MapPieces;

#ifdef VERTEX
vec4 PieceRecord(int k) {
    int index = int(_MapPieces.x) + gl_InstanceID * int(_MapPieces.y) + k;
    return texelFetch(_MapRecords, ivec2(index % 1024, index / 1024), 0);
}

// Covers the rectangle (x0, y0, x1, y1) of a target of that size, ends exclusive.
vec4 PieceCorner(vec4 rect, vec2 targetSize) {
    int corner = gl_VertexID % 6;
    vec2 at = vec2(corner == 1 || corner == 2 || corner == 4 ? 1.0 : 0.0,
                   corner == 2 || corner == 4 || corner == 5 ? 1.0 : 0.0);
    return vec4(mix(rect.xy, rect.zw, at) / targetSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif
