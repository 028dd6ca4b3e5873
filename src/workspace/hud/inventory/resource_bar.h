#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"

namespace qeld {

class HudCover;

// The strip along the top of a phone or tablet in which the farm's items scroll sideways, fading out at both
// ends. In landscape it stops short of the main buttons. Touches beside its items reach the farm.
//
// Final, so that the search for it under the bars, which every placement of a window makes, finds it among an
// object's components by its type alone rather than a search of each one's bases.
class ResourceBar final : public engine::Widget, public engine::IRayFilter {
public:
    static constexpr float CONTENT_HEIGHT = 110;
    static constexpr float CONTENT_SCALE = 1.5f;
    static constexpr float STRIP_HEIGHT = CONTENT_HEIGHT * CONTENT_SCALE;

    // It makes room for the bottom bar when that stands sideways beside it.
    explicit ResourceBar(const HudCover& cover) : cover(cover) {}

    // The row that takes the item views.
    engine::RectTransform& Content() const;

    bool AcceptsRay(engine::Vec2 screenPoint) const override;

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    void ShowWholeCounters();

    const HudCover& cover;
    engine::ScrollView* scrollRect = nullptr;
};

} // namespace qeld
