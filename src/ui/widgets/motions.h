#pragma once

#include "engine/base/ref.h"
#include "engine/canvas/widget.h"

#include <array>
#include <string_view>
#include <vector>

namespace qeld {

namespace engine {
class Image;
struct Sprite;
} // namespace engine

// Bobs its object up and down for ever, on top of any other movement, and puts it back when disabled.
class HoverMotion : public engine::Widget {
public:
    struct Settings {
        float amplitude = 12;
        float period = 3;    // seconds
        float tiltAngle = 0; // degrees of rocking
        bool randomizePhase = true;
        bool unscaledTime = true;
    };

    explicit HoverMotion(const Settings& value) { Configure(value); }
    void Configure(const Settings& value);

protected:
    void Update() override;
    void OnEnable() override { Configure(settings); }
    void OnDisable() override { Apply(0, 0); }

private:
    void Apply(float offset, float tilt);

    Settings settings;
    float phase = 0;
    float appliedOffset = 0;
    float appliedTilt = 0;
};

// Turns its object for ever, counter-clockwise for a positive speed, and back when disabled.
class SpinMotion : public engine::Widget {
public:
    explicit SpinMotion(float degreesPerSecond = 90) : degreesPerSecond(degreesPerSecond) {}

    float degreesPerSecond;
    bool unscaledTime = true;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Quat rest;
    float angle = 0;
};

// Plays the pictures of a folder under assets/Gifs on images, in a loop, at 30 frames per second.
class ImgFrameAnimator : public engine::Component {
public:
    void LoadAnim(engine::Image& image, std::string_view animName);

    static size_t FrameAt(double elapsedSeconds, size_t frameCount);

protected:
    void Update() override;

private:
    struct FrameAnim {
        engine::Ref<engine::Image> image;
        std::vector<const engine::Sprite*> sprites;
        double startTime;
    };

    std::vector<FrameAnim> frameAnims;
};

// The world corners that `rect` would have if a press or a pulse were not scaling `owner`.
std::array<engine::Vec2, 4> RestingCorners(const engine::RectTransform& rect,
                                           const engine::RectTransform& owner);

} // namespace qeld
