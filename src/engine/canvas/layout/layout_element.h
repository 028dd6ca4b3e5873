// Automatic layout.
//
// A pass runs over one subtree: widths are measured from the leaves up and then assigned from the root
// down, and then heights in the same way, so that a text's height can follow its width. Marked subtrees
// are laid out once, just before the canvases are drawn.
#pragma once

#include "engine/canvas/widget.h"

namespace qeld::engine {

// What something asks for along one axis. A negative value means "no opinion".
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    // The share of a group's spare room.
    float flexible = -1;

    bool operator==(const LayoutSizes&) const = default;
};

// A component that asks for room. Of those on one object, for each value, the highest priority with an
// opinion wins, and among equals the largest value.
class ILayoutElement {
public:
    // Called in each pass before Sizes, after the children have been measured.
    virtual void Measure(Axis) {}
    virtual LayoutSizes Sizes(Axis axis) = 0;
    virtual int LayoutPriority() const { return 0; }
    // True takes the object out of its parent's layout group.
    virtual bool IgnoresLayout() const { return false; }

protected:
    ~ILayoutElement() = default;
};

// A component that sets the size of its own rectangle in the pass.
class ISelfSizer {
public:
    virtual void SizeSelf(Axis axis) = 0;

protected:
    ~ISelfSizer() = default;
};

// Overrides what the other components of its object ask for.
class LayoutElement : public Widget, public ILayoutElement {
public:
    explicit LayoutElement(LayoutSizes width = {}, LayoutSizes height = {}) : sizes{width, height} {}

    void SetSizes(Axis axis, LayoutSizes value);
    void SetMin(Axis axis, float value);
    void SetPreferred(Axis axis, float value);
    void SetFlexible(Axis axis, float value);
    void SetLayoutPriority(int value);
    void SetIgnoreLayout(bool value);

    LayoutSizes Sizes(Axis axis) override { return sizes[axis]; }
    int LayoutPriority() const override { return priority; }
    bool IgnoresLayout() const override { return ignoreLayout; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LayoutSizes sizes[2];
    int priority = 1;
    bool ignoreLayout = false;
};

} // namespace qeld::engine
