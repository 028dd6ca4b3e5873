// The two graphics that keys are drawn with: the rounded face of a key, and the backlight's glow behind all
// keys. Both are single quads whose shaders draw from the quad's own size, so that a key's size and corner
// radius never need a sprite of their own.
#pragma once

#include "engine/canvas/draw/graphic.h"

#include <vector>

namespace qeld {

class KeyboardKey;

// Drawn by the material "canvas/rounded_rect": each vertex has its corner as texture coordinate and the
// rectangle's width, height and corner radius as extra data.
class BackgroundImage : public engine::Graphic {
public:
    static constexpr float DEFAULT_CORNER_RADIUS = 8;

    // Shared by every key, so that the keys batch into one draw.
    static engine::MaterialPtr MakeMaterial();

    explicit BackgroundImage(engine::MaterialPtr material);

    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value);

protected:
    void OnCreated() override;
    void FillMesh(engine::CanvasMesh& mesh) override;

private:
    engine::MaterialPtr material;
    float cornerRadius = DEFAULT_CORNER_RADIUS;
};

// The glow that the backlight draws behind the keys: one quad around each key, reaching as far as the glow
// can be seen. Drawn by the material "canvas/key_glow", which reads the backlight's shader values.
class KeyGlowLayer : public engine::Graphic {
public:
    // The glow has faded out where (distance / radius) ^ falloff reaches this.
    static constexpr float CUTOFF_LOG = 4.6f;
    static constexpr float MAX_REACH_PER_RADIUS = 8;

    static engine::MaterialPtr MakeMaterial();

    void SetKeys(std::vector<KeyboardKey*> keys);
    void SetShape(float radius, float falloffExponent, float keyCornerRadius);
    float Reach() const;

protected:
    void FillMesh(engine::CanvasMesh& mesh) override;

private:
    std::vector<KeyboardKey*> keys;
    float glowRadius = 0;
    float falloff = 1;
    float cornerRadius = 0;
};

} // namespace qeld
