/*
 * Builds the visible faces of one cell's column, with ambient occlusion baked into the corner
 * colours. Build adds the face of the top block, then each wall down to the neighbour's render
 * depth, below which the neighbour covers it. GetFaceVisual gives each block's face its look, and
 * AddSideFaces joins blocks of equal look into one tall face. Depth grows downward, so up is -1 on
 * the third axis.
 */
#include "render/farm/ground/cell_faces.h"

#include "render/farm/ground/block_color.h"
#include "sim/grid/grid_manager.h"

namespace qeld {

using engine::Color;
using engine::Color32;
using engine::Vec2i;
using engine::Vec3;
using engine::Vec3i;

namespace {

constexpr Color UNKNOWN_GROUND_COLOR{0.5f, 0.5f, 0.5f, 1};
constexpr int FULL_OCCLUSION = 3;

// In grid directions (x, y, depth).
struct FaceAxes {
    // Equals the cross product of firstEdge and secondEdge in each entry below, which gives all
    // faces the same winding. A new entry must keep to this, or its triangles face the wrong way.
    Vec3i normal;
    Vec3i firstEdge;
    Vec3i secondEdge;
};

// By FaceDirection.
constexpr std::array<FaceAxes, 5> FACE_AXES{{
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}},
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// Which way each corner lies along a face's two edges.
constexpr std::array<Vec2i, 4> CORNER_SIGNS{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};

// Splits the face between corners 0 and 2, the flipped one between 1 and 3. Both keep the same
// winding.
constexpr std::array<uint32_t, 6> QUAD{0, 1, 2, 0, 2, 3};
constexpr std::array<uint32_t, 6> FLIPPED_QUAD{0, 1, 3, 1, 2, 3};

struct FaceVisual {
    std::array<Color32, 4> cornerColors;
    // Splitting along the lighter diagonal keeps a dark corner from streaking across the face.
    bool flipQuad = false;

    // AddSideFaces joins blocks by this test. It is exact, as the colours are already rounded to
    // Color32.
    bool operator==(const FaceVisual&) const = default;
};

class FaceBuilder {
public:
    FaceBuilder(const Terrain& terrain, float minimumBrightness, CellFaces& faces)
        : terrain(terrain), minimumBrightness(minimumBrightness), faces(faces) {}

    void AddTop(Vec3i block) {
        if (terrain.IsBlockPresent(block))
            AddFace(block, FaceDirection::Top, 1, GetFaceVisual(block, FaceDirection::Top));
    }

    // The loop also visits endDepth, with no visual, to close the last span. From 2 to 5, with 2
    // and 3 alike and 4 different, it adds a face of length 2 at depth 2 and one of length 1 at
    // depth 4. A neighbour that is as high or higher gets no faces.
    void AddSideFaces(Vec3i top, int endDepth, FaceDirection face) {
        Vec3i spanStart = top;
        std::optional<FaceVisual> spanVisual;
        for (Vec3i block = top; block.z <= endDepth; ++block.z) {
            std::optional<FaceVisual> visual;
            if (block.z < endDepth && terrain.IsBlockPresent(block))
                visual = GetFaceVisual(block, face);
            if (visual == spanVisual)
                continue;
            if (spanVisual)
                AddFace(spanStart, face, block.z - spanStart.z, *spanVisual);
            spanStart = block;
            spanVisual = visual;
        }
    }

private:
    static const FaceAxes& AxesOf(FaceDirection face) { return FACE_AXES[static_cast<size_t>(face)]; }

    int Occlusion(Vec3i inFront, Vec3i firstEdge, Vec3i secondEdge) const {
        const bool first = terrain.IsBlockPresent(inFront + firstEdge);
        const bool second = terrain.IsBlockPresent(inFront + secondEdge);
        // Two edge blocks close off the corner, so the diagonal no longer matters. One edge block
        // and the diagonal make 2.
        if (first && second)
            return FULL_OCCLUSION;
        return first + second + terrain.IsBlockPresent(inFront + firstEdge + secondEdge);
    }

    FaceVisual GetFaceVisual(Vec3i block, FaceDirection face) const {
        const Color base = TryGetBlockColor(terrain.package.groundData, block).value_or(UNKNOWN_GROUND_COLOR);
        const FaceAxes& axes = AxesOf(face);
        const Vec3i inFront = block + axes.normal;
        // The farm's outer walls are most of its faces, and nothing stands before them.
        const bool isOpen = !terrain.Contains({inFront.x, inFront.y});

        FaceVisual visual;
        std::array<int, 4> occlusion{};
        for (size_t corner = 0; corner < CORNER_SIGNS.size(); ++corner) {
            const Vec2i sign = CORNER_SIGNS[corner];
            if (!isOpen)
                occlusion[corner] = Occlusion(inFront, sign.x * axes.firstEdge, sign.y * axes.secondEdge);
            // With a minimum of 0.4, an occlusion of 0, 2 or 3 gives a brightness of 1, 0.6 or
            // 0.4.
            const float brightness =
                1 + (minimumBrightness - 1) * static_cast<float>(occlusion[corner]) / FULL_OCCLUSION;
            visual.cornerColors[corner] = (base * brightness).WithAlpha(base.a).ToColor32();
        }
        // An occlusion of 3 at corner 0 alone gives 3 > 0, so the split runs from 1 to 3 and the
        // darkness stays within one triangle.
        visual.flipQuad = std::max(occlusion[0], occlusion[2]) > std::max(occlusion[1], occlusion[3]);
        return visual;
    }

    void AddFace(Vec3i block, FaceDirection face, int depthLength, const FaceVisual& visual) {
        const auto firstVertex = static_cast<uint32_t>(faces.vertices.size());
        for (const uint32_t corner : visual.flipQuad ? FLIPPED_QUAD : QUAD)
            faces.triangles.push_back(firstVertex + corner);

        const FaceAxes& axes = AxesOf(face);
        const Vec3 halfSize = Vec3(1, 1, depthLength) * 0.5f;
        // A block reaches from its depth to the next, while x and y are already its middle. For a
        // wall at depth 4 with length 3, the half size is 1.5 and the middle 5.5, so its corners
        // lie at depths 4 and 7.
        const Vec3 middle = Vec3(block) + Vec3(0, 0, halfSize.z);
        for (size_t corner = 0; corner < CORNER_SIGNS.size(); ++corner) {
            const Vec2i sign = CORNER_SIGNS[corner];
            const Vec3 outward(axes.normal + sign.x * axes.firstEdge + sign.y * axes.secondEdge);
            faces.vertices.push_back({.position = GridManager::CellToLocal(middle + outward * halfSize),
                                      .normal = GridManager::CellToLocal(axes.normal),
                                      .color = visual.cornerColors[corner]});
        }
    }

    const Terrain& terrain;
    float minimumBrightness;
    CellFaces& faces;
};

} // namespace

void CellFaces::Build(const Terrain& terrain, Vec2i cell, float minimumBrightness) {
    vertices.clear();
    triangles.clear();
    FaceBuilder builder(terrain, minimumBrightness, *this);
    const Vec3i top(cell, terrain.GetRenderDepth(cell));
    builder.AddTop(top);
    for (const Wall& wall : WALLS)
        builder.AddSideFaces(top, terrain.GetRenderDepth(cell + wall.toNeighbor), wall.face);
}

} // namespace qeld
