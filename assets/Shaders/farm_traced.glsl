// Distant grass: twelve triangles of a proxy box, filled in from a baked light field. The view ray picks
// the field's page, and the point where it enters the box picks the texel (see TracedLightField).
#include "engine/instance.glsl"
#include "farm/fog.glsl"
#include "farm/surface.glsl"

#ifdef VERTEX
uniform sampler2D _GridShadowBoxes;
uniform float _TracedBoxMesh;
out vec3 worldPosition;
// 0 to 1 across the proxy box.
out vec3 boxPosition;
out vec3 localRay;
flat out mat3 localToWorld;

void main() {
    vec4 footprint = texelFetch(_GridShadowBoxes, ivec2(0, int(_TracedBoxMesh)), 0);
    vec2 heights = texelFetch(_GridShadowBoxes, ivec2(1, int(_TracedBoxMesh)), 0).xy;
    boxPosition = (vertexPosition - vec3(footprint.xy, heights.x)) / vec3(footprint.zz, heights.y - heights.x);
    worldPosition = InstanceToWorld(vertexPosition);
    localToWorld = mat3(instanceTransform);
    localRay = inverse(localToWorld) * (worldPosition - _CameraPosition);
    gl_Position = _ViewProjection * vec4(worldPosition, 1.0);
}
#else
uniform sampler2D _Palette;
uniform sampler2D _TracedLightField;
uniform vec4 _TracedLightFieldTexel;
// Directions per axis, first tangent, tangent step, pages per row.
uniform vec4 _TracedLightFieldGrid;
// Texels across, rows of a side region, rows of a page, length of the box's diagonal.
uniform vec4 _TracedLightFieldPage;
uniform vec4 _TracedRampUvs01;
uniform vec4 _TracedRampUvs23;
uniform float _TracedRampLast;
uniform float _TracedCoverageSteps;
in vec3 worldPosition;
in vec3 boxPosition;
in vec3 localRay;
flat in mat3 localToWorld;
out vec4 fragmentColor;

// Coarser levels would mix neighbouring pages.
const float MAX_LOD = 2.0;

vec2 PageCorner(vec3 ray) {
    vec4 grid = _TracedLightFieldGrid;
    vec2 tangent = ray.xy / max(-ray.z, 1e-3);
    vec2 direction = clamp(round((tangent - grid.y) / grid.z), 0.0, grid.x - 1.0);
    int page = int(direction.x + direction.y * grid.x);
    return vec2(page % int(grid.w), page / int(grid.w)) * _TracedLightFieldPage.xz;
}

vec4 SampleField(vec3 ray) {
    float across = _TracedLightFieldPage.x;
    float up = _TracedLightFieldPage.y;
    // Only the faces turned to the eye count, or the far rim of the top would be taken for a side.
    vec3 fromFace = mix(boxPosition, 1.0 - boxPosition, bvec3(ray.x < 0.0, ray.y < 0.0, true));
    bool onTop = fromFace.z <= min(fromFace.x, fromFace.y);
    bool onX = fromFace.x < fromFace.y;
    vec2 uv = onTop ? boxPosition.xy : onX ? boxPosition.yz : boxPosition.xz;
    vec2 size = vec2(across, onTop ? across : up);
    float firstRow = onTop ? 0.0 : onX ? across : across + up;

    float lod = clamp(log2(across * length(dFdx(boxPosition.xy)) + 1e-4), 0.0, MAX_LOD);
    float margin = 0.5 * exp2(lod);
    vec2 texel = PageCorner(ray) + vec2(0.0, firstRow) + clamp(uv * size, vec2(margin), size - margin);
    return textureLod(_TracedLightField, texel * _TracedLightFieldTexel.xy, lod);
}

vec3 RampColor(float position) {
    vec2 uvs[4] = vec2[](_TracedRampUvs01.xy, _TracedRampUvs01.zw, _TracedRampUvs23.xy, _TracedRampUvs23.zw);
    float index = clamp(position, 0.0, 1.0) * _TracedRampLast;
    vec3 low = textureLod(_Palette, uvs[int(index)], 0.0).rgb;
    vec3 high = textureLod(_Palette, uvs[min(int(index) + 1, 3)], 0.0).rgb;
    return SrgbToLinear(mix(low, high, fract(index)));
}

// The field only says how many rays met a top. The others met the two sides that face the eye, each in
// proportion to how squarely it does.
vec3 MeanLight(vec3 ray, float topShare, vec3 hit) {
    vec3 top = normalize(localToWorld[2]);
    vec3 sideX = normalize(localToWorld[0]) * (ray.x < 0.0 ? 1.0 : -1.0);
    vec3 sideY = normalize(localToWorld[1]) * (ray.y < 0.0 ? 1.0 : -1.0);
    float sun = SunVisibility(hit, top);
    float shareY = abs(ray.y) / max(abs(ray.x) + abs(ray.y), 1e-4);
    return mix(mix(MattLight(sideX, sun), MattLight(sideY, sun), shareY), MattLight(top, sun), topShare);
}

void main() {
    vec3 ray = normalize(localRay);
    vec4 field = SampleField(ray);
    float coverage = round(field.g * _TracedCoverageSteps) / _TracedCoverageSteps;
    if (coverage <= 0.0 || IsAboveCut(worldPosition.z))
        discard;

    vec3 mean = field.rba / field.g;
    vec3 hit = worldPosition + localToWorld * ray * (mean.x * _TracedLightFieldPage.w);
    vec3 color = RampColor(mean.y) * MeanLight(ray, mean.z, hit);
    fragmentColor = vec4(Grade(ApplyFog(color, hit.z)), coverage);
}
#endif
