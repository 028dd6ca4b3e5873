#pragma once

#include "ui/scroll/fling_scroll_rect.h"

namespace qeld {

// The scroll view of the workspace and the research tree. It follows one pointer at a time and stands
// still while two fingers are down; the finger that stays after a pinch drags on without a jump.
class PinchAwareScrollRect : public FlingScrollRect {
public:
    void UseMapStyleFling() { mapStyleFling = true; }

    // For a drag that began on something else and is handed over.
    void TakeDrag(engine::PointerEvent& event);
    void ReleaseDrag(engine::PointerEvent& event);

    // Moves the content as far as a point on the screen has moved.
    void PanByScreenDelta(engine::Vec2 previousScreen, engine::Vec2 currentScreen);

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

protected:
    virtual void BeginPointerDrag(engine::PointerEvent& event) { FlingScrollRect::OnBeginDrag(event); }
    virtual void DragPointer(engine::PointerEvent& event) { FlingScrollRect::OnDrag(event); }

    bool FlingEnabled() const override { return mapStyleFling; }
    bool FlingSuspended() const override;
    void OnDisable() override;

private:
    bool mapStyleFling = false;
    std::optional<int> dragPointerId;
};

// A sideways scroller inside another scroll view, which gets the wheel, the vertical drags, and all drags
// while this one's content fits.
class NestedScrollRect : public PinchAwareScrollRect {
public:
    // Asks layout for the height of the content.
    bool fitContentHeight = true;

    bool ContentOverflows() const;

    void OnPotentialDrag(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
    void OnWheel(engine::PointerEvent& event) override;

    engine::LayoutSizes Sizes(engine::Axis axis) override;
    int LayoutPriority() const override {
        return fitContentHeight ? 1 : PinchAwareScrollRect::LayoutPriority();
    }

protected:
    void OnDisable() override;

private:
    engine::ScrollView* ParentScroll() const;

    // The enclosing view, while the current drag is its own.
    engine::Ref<engine::ScrollView> routedTo;
};

} // namespace qeld
