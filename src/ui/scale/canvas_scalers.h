#pragma once

#include "engine/base/event.h"
#include "engine/canvas/widget.h"
#include "ui/scale/ui_scale.h"

#include <optional>

// Each of these drives the CanvasScaler of the root canvas that it is added to.
namespace qeld {

// Before the screens, so that they lay themselves out at this frame's scale.
inline constexpr int SCALER_EXECUTION_ORDER = -80;

// For a canvas of the game screen. One designed for a height of 1080 gets exactly the gameplay scale; off
// mobile it scales with the screen's height and the option "UI size".
class UIScaler : public engine::Widget {
public:
    static constexpr float MOBILE_REFERENCE_HEIGHT = 1080;

    explicit UIScaler(float referenceHeight = MOBILE_REFERENCE_HEIGHT) : referenceHeight(referenceHeight) {}

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    int ExecutionOrder() const override { return SCALER_EXECUTION_ORDER; }

private:
    void Apply() const;

    float referenceHeight;
};

// For the canvas of a menu or popup; it also tells when the screen changes its shape.
class ShapeCanvasScaler : public engine::Widget {
public:
    engine::Event<EShape> shapeChanged;

    // Brings the canvas up to date first.
    EShape Shape();

    // Above 1 zooms the whole canvas out, for a screen that does not fit. A new shape resets it.
    float Shrink() const { return shrink; }
    void SetShrink(float value);

protected:
    void OnEnable() override;
    void Update() override { Shape(); }
    int ExecutionOrder() const override { return SCALER_EXECUTION_ORDER; }

private:
    void ApplyScale() const;

    std::optional<EShape> shape;
    float shrink = 1;
};

// Follows the port scale; off mobile it matches the reference's width, or on a wide screen its height.
class AspectMatchCanvasScaler : public engine::Widget {
public:
    struct Settings {
        float thresholdAspect = 2;
        bool followsUIScale = true;
        bool smallerOnShortPortraitPhone = false;
    };

    explicit AspectMatchCanvasScaler(const Settings& settings) : settings(settings) {}

protected:
    void OnEnable() override { Update(); }
    void Update() override;
    int ExecutionOrder() const override { return SCALER_EXECUTION_ORDER; }

private:
    Settings settings;
};

} // namespace qeld
