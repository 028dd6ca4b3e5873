#pragma once

#include "core/item_block.h"
#include "engine/base/ref.h"
#include "engine/canvas/rect_transform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qeld {

// A button inside a tooltip.
struct TooltipAction {
    enum class Style { Unlock, Secondary };

    std::string labelKey;
    Style style = Style::Unlock;
    std::function<bool()> interactable; // asked every frame; empty means always
    std::function<void()> onClick;
};

// What an element wants its tooltip to show, and where.
struct TooltipInfo {
    enum class Anchor { Auto, TopLeft, BottomLeft, TopRight, BottomRight, BesideTarget };

    static constexpr float HOVER_DELAY = 0.8f;

    std::u16string text;                       // in the documentation's markdown; empty shows no tooltip
    float delay = 0;                           // seconds of hover before it shows
    std::optional<engine::Vec2> fixedPosition; // on the screen; none means at the pointer
    Anchor anchor = Anchor::Auto;
    std::string docs; // the page that it can open, or empty

    // What the text's item sections show for a farm object and for its ground.
    ItemBlock itemBlock;
    ItemBlock groundItemBlock;

    bool pinnedToPoint = false;                   // stays where it first showed while its text is refreshed
    bool documentation = false;                   // explains a word of code or of a page
    engine::Ref<engine::RectTransform> keepClear; // must not be covered
    engine::Ref<engine::RectTransform> pulsing;   // is measured at rest (RestingCorners)
    // On the screen: what a panel beside the target best leaves in sight, such as the boxes around it, or
    // what a panel at the pointer keeps clear of, such as error messages.
    std::function<std::vector<engine::Rect>()> neighbours;
    std::optional<TooltipAction> action;
};

enum class TouchTriggerMode { Default, TapToToggle, TapToConfirm, ExplicitOnly };

// A component that has a tooltip.
class ITooltipHandler {
public:
    // The element keeps `updateTooltip` until TooltipGone, and calls it when its text changes.
    virtual std::optional<TooltipInfo> GetTooltipInfo(std::function<void()> updateTooltip) = 0;
    virtual void TooltipGone() {}

    virtual TouchTriggerMode GetTouchTriggerMode() const { return TouchTriggerMode::Default; }
    virtual TouchTriggerMode GetMouseTriggerMode() const { return TouchTriggerMode::Default; }

protected:
    ~ITooltipHandler() = default;
};

} // namespace qeld
