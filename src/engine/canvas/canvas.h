#pragma once

#include "engine/canvas/events/ray_setting.h"
#include "engine/canvas/widget.h"

#include <memory>
#include <optional>

namespace qeld::engine {

class CanvasBatch;

// A layer of the interface.
//
// A root canvas, one with no canvas above it, covers the screen: its rectangle is the screen's size over
// the scale factor. A nested canvas with a sorting order lifts its subtree into a layer of its own, out of
// any clip above it; it may be added to and taken from any element at any time. Layers are drawn by rising
// order, equal orders as they stand in the tree, and rays meet them the other way round.
//
// Final, so that the searches for one up the tree, which placing a point of the farm on the screen makes,
// find it among an object's components by its type alone rather than a search of each one's bases.
class Canvas final : public Widget {
public:
    // A nested canvas without an order stays in its parent's layer; a root without one has order 0.
    explicit Canvas(std::optional<int> sortingOrder = std::nullopt);
    ~Canvas() override;

    bool IsRoot() const;

    // Screen pixels per canvas unit; a nested canvas answers with its root's.
    float ScaleFactor() const;
    // A value that is not positive is ignored.
    void SetScaleFactor(float value);

    bool OverridesSorting() const { return sortingOrder.has_value(); }
    // The order of the layer that this canvas is drawn in.
    int SortingOrder() const;
    void SetSortingOrder(std::optional<int> value);

    // Off, everything up to the next nested canvas is seen but cannot be hit.
    RaySetting<bool> receivesRays = true;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class CanvasSystem;
    friend class RectTransform;

    void FitToScreen();

    std::optional<int> sortingOrder;
    float scaleFactor = 1;
    std::unique_ptr<CanvasBatch> batch;
    bool appearanceChanged = true;
    bool drawn = false;
};

// Sets the scale factor of the root canvas on its object, at once and whenever the screen changes.
class CanvasScaler : public Widget {
public:
    void SetConstantScale(float factor);
    // Scales with the screen so that the canvas is as wide as the reference (match 0), as high (match 1),
    // or between the two.
    void SetMatchReference(Vec2 resolution, float match);
    // Scales with the screen so that the canvas is at least as large as the reference both ways.
    void SetExpandReference(Vec2 resolution);

    Vec2 ReferenceResolution() const { return reference; }
    // Keeps the mode.
    void SetReferenceResolution(Vec2 resolution);

    // None while the scale is constant.
    std::optional<float> ScaleFor(Vec2 screenSize) const;

private:
    enum class Mode { Constant, Match, Expand };

    Mode mode = Mode::Constant;
    Vec2 reference{1920, 1080};
    float matchHeight = 1;
};

} // namespace qeld::engine
