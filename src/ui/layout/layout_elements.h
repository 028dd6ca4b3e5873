#pragma once

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/canvas/layout/layout_element.h"

#include <optional>
#include <string>

namespace qeld {

namespace engine {
class Label;
}

// Base of the elements below: they outrank the ordinary ones of their object.
class OverridingLayoutElement : public engine::Widget, public engine::ILayoutElement {
public:
    int LayoutPriority() const override { return 2; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Asks for an exact size on each axis: a fixed one, or one that keeps a ratio to the other axis.
class FixedSizeLayoutElement : public OverridingLayoutElement {
public:
    enum class SizeMode { Unconstrained, Fixed, AspectRatio };
    enum class AspectReference { Parent, Self };

    struct Settings {
        SizeMode widthMode = SizeMode::AspectRatio;
        SizeMode heightMode = SizeMode::Unconstrained;
        engine::Vec2 size{100};
        float aspectRatio = 1; // width over height
        AspectReference aspectReference = AspectReference::Parent;

        bool operator==(const Settings&) const = default;
    };

    explicit FixedSizeLayoutElement(const Settings& settings) : settings(settings) {}

    void Configure(const Settings& value) { SetAndMarkLayout(settings, value); }
    engine::LayoutSizes Sizes(engine::Axis axis) override;

protected:
    void LateUpdate() override;

private:
    engine::Vec2 ReferenceSize() const;

    Settings settings;
    std::optional<engine::Vec2> usedReferenceSize;
};

// Asks for the height that its width has at a ratio of width over height.
class AspectRatioLayoutElement : public OverridingLayoutElement {
public:
    float Aspect() const { return aspect; }
    void SetAspect(float value);

    engine::LayoutSizes Sizes(engine::Axis axis) override;

protected:
    void OnRectResized() override;

private:
    float aspect = 1;
};

// Never lets a group squeeze its object below the width that it prefers.
class KeepWholeLayoutElement : public OverridingLayoutElement {
public:
    engine::LayoutSizes Sizes(engine::Axis axis) override;
};

// For an auto-sizing label beside an icon: its letters get no taller than the icon, and it asks for no more
// width than the text is drawn in, so that the pair stays centred.
class LabelBesideIcon : public OverridingLayoutElement {
public:
    LabelBesideIcon(engine::RectTransform* icon, float smallestSize, float largestSize)
        : icon(icon), smallestSize(smallestSize), largestSize(largestSize) {}

    engine::LayoutSizes Sizes(engine::Axis axis) override;

protected:
    void LateUpdate() override;

private:
    struct Measured {
        std::u16string text;
        float roomHeight = 0;
        bool withIcon = false;

        bool operator==(const Measured&) const = default;
    };

    void Fit(engine::Label& label, bool withIcon);

    engine::Ref<engine::RectTransform> icon;
    float smallestSize;
    float largestSize;
    std::optional<Measured> measured;
    float width = -1;
};

namespace OneLineLabel {

inline constexpr float SMALLEST_SIZE = 18;

// The label stops wrapping and shrinks to fit instead.
void Apply(engine::Label& label);

} // namespace OneLineLabel

} // namespace qeld
