#pragma once

#include "engine/canvas/layout/layout_element.h"

namespace qeld::engine {

enum class Fit { None, Min, Preferred };

// Sizes its rectangle to what the layout elements on its object ask for.
class ContentSizeFitter : public Widget, public ISelfSizer {
public:
    ContentSizeFitter(Fit horizontal, Fit vertical) : fit{horizontal, vertical} {}

    void SetFit(Axis axis, Fit value);
    void SizeSelf(Axis axis) override;

protected:
    void OnEnable() override;
    void OnRectResized() override;

private:
    Fit fit[2];
};

// Keeps its rectangle's height at its width over a ratio.
class AspectRatioFitter : public Widget, public ISelfSizer {
public:
    explicit AspectRatioFitter(float ratio = 1) : ratio(ratio) {}

    float AspectRatio() const { return ratio; }
    void SetAspectRatio(float value);
    void SizeSelf(Axis axis) override;

protected:
    void OnEnable() override;
    void OnRectResized() override;

private:
    float ratio;
};

} // namespace qeld::engine
