#pragma once

#include "engine/canvas/widgets/scroll_view.h"

#include <span>
#include <vector>

namespace qeld {

// A list that glides to rest at one of its items after a drag. The items are the content's active
// children; offsets are canvas units from the first of them.
class SnapScrollRect : public engine::ScrollView {
public:
    float ScrollOffset() const;
    float MaxOffset() const;
    int FirstInView() const;
    bool AtEnd() const;

    // Both jump.
    void ScrollTo(int index);
    void ScrollToEnd();

    // The item offset or end of the list that is nearest.
    static float RestPoint(float offset, std::span<const float> itemOffsets, float maxOffset);

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    float Along(engine::Vec2 contentMovement) const {
        return vertical ? contentMovement.y : -contentMovement.x;
    }
    std::vector<float> ItemOffsets() const;
    void SetOffset(float offset);
    void JumpTo(float offset);

    std::optional<float> target;
    float snapSpeed = 0;
};

} // namespace qeld
