#pragma once

#include "engine/gfx/offscreen_passes.h"
#include "render/shadows/cache/shadow_layout.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace qeld::shadow_cache {

// Mesh poses drawn once each into slots of two atlases, from which every instance of a pose copies its
// shadow into the GPU's maps: along the sun the stretch that the mesh covers on each texel's ray, and from
// above its height over each tops sample. A pose is the mesh, its quarter turns about z and its scales in
// eighths; the instance's own place and tilt are not part of it. Main thread only.
class StampAtlas {
public:
    static constexpr float SCALE_STEP = 0.125f;
    static constexpr Vec3 SLOT_MIN{-0.5f, -0.5f, 0};
    static constexpr Vec3 SLOT_MAX{0.5f, 0.5f, 2};
    static constexpr float DEPTH_SCALE = 0.0625f;
    static constexpr float DEPTH_OFFSET = 0.5f;
    static constexpr int THICKNESS_TEXELS = 3;
    static constexpr int TOPS_PER_CELL = 32;

    struct Key {
        uint32_t mesh = 0;
        int quarterTurns = 0;
        Vec3i steps{0};

        bool operator==(const Key&) const = default;
    };
    struct Stamp {
        Vec2i atlas{0};
        Vec2i topsAtlas{0};
    };

    StampAtlas(const Layout& layout, const std::string& shader, Vec2i size, int topsSide,
               engine::OffscreenPasses& passes);

    static Key KeyOf(uint32_t mesh, const engine::Mat4& transform);

    // The stamp of the pose, drawn now when it has no slot yet. False for a pose of zero scale, and when
    // every slot is taken by a pose of the current draw.
    bool TryGet(uint32_t meshIndex, const engine::MeshPtr& mesh, const engine::Mat4& transform,
                engine::OffscreenPasses& passes, Stamp& stamp);
    void BeginDraw() { ++draw; }

    const engine::TexturePtr& Atlas() const { return atlas; }
    const engine::TexturePtr& TopsAtlas() const { return topsAtlas; }
    int Capacity() const { return slotsAcross.x * slotsAcross.y; }
    Vec2i SlotFirst() const { return slotFirst; }
    Vec2i SlotSize() const { return slotSize; }
    Vec2i TopsFirst() const { return topsFirst; }
    Vec2i TopsSize() const { return topsSize; }
    // How many poses were drawn so far.
    int Drawn() const { return drawnStamps; }
    size_t MemoryBytes() const;

private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Slot {
        Key key;
        int lastDraw = 0;
    };

    int FreeSlot() const;
    void Draw(const Key& key, const engine::MeshPtr& mesh, int slot, engine::OffscreenPasses& passes);
    static engine::Mat4 Model(const Key& key);

    engine::MaterialPtr meshMaterial;
    engine::MaterialPtr clearMaterial;
    engine::MaterialPtr topsMaterial;
    engine::PropertyBlock properties;
    engine::PropertyBlock topsProperties;
    std::unordered_map<Key, int, KeyHash> slotOfKey;
    std::vector<Slot> slots;
    int draw = 0;
    int drawnStamps = 0;
    Vec2i slotFirst{0};
    Vec2i slotSize{0};
    Vec2i topsFirst{0};
    Vec2i topsSize{0};
    Vec2i slotsAcross{0};
    Vec2i atlasSize{0};
    int topsSide = 0;
    engine::TexturePtr atlas;
    engine::TexturePtr topsAtlas;
};

} // namespace qeld::shadow_cache
