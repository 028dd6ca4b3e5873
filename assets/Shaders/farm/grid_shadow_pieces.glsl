// The pieces that the sun-shadow passes draw: one quad per piece over a rectangle of its target, described by
// a few records of four floats in a texture 1024 records wide.
uniform highp sampler2D _MapRecords;
// x: the pass's first record, y: records per piece.
uniform vec4 _MapPieces;
// The first and last texel u of each stored row, relative to the window's middle.
uniform highp sampler2D _MapStoredRows;
uniform vec4 _MapStoredRowsSize;
// (window centre u, v, stored rows below it, 0).
uniform vec4 _MapCenter;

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

#ifdef FRAGMENT
// The stored texels u of row v, first and last; (1, 0) outside the window.
vec2 StoredRow(float v) {
    int k = int(v - _MapCenter.y + _MapCenter.z);
    if (k < 0 || k >= int(_MapStoredRowsSize.y))
        return vec2(1.0, 0.0);
    return texelFetch(_MapStoredRows, ivec2(k % 1024, k / 1024), 0).xy + _MapCenter.x;
}
#endif
