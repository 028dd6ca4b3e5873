// The signed distance from a point to a rectangle with round corners centred on the origin: negative inside.
float RoundedBoxDistance(vec2 point, vec2 halfSize, float radius) {
    radius = clamp(radius, 0.0, min(halfSize.x, halfSize.y));
    vec2 q = abs(point) - (halfSize - radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
