#pragma once

#include "core/duration.h"
#include "engine/canvas/node.h"
#include "ui/widgets/tooltip_info.h"
#include "workspace/hud/inventory/icon_hop.h"
#include "workspace/hud/inventory/rolling_number.h"

namespace qeld {

class MainSim;

using FarmClock = std::function<std::optional<Duration>()>;

struct ItemSO;

enum class ItemLook {
    Inline, // the count beside the icon, for pages and tooltips
    Tile,   // the count under the icon on a backing of its own, for the top of a farm
};

// One item's icon and count, with the item's tooltip. It sizes itself, and asks layout for that size.
class ItemUI : public engine::Widget, public ITooltipHandler {
public:
    // Builds it as a new child, named after the item.
    static ItemUI& Create(engine::Node parent, int itemId, double count, ItemLook look = ItemLook::Inline);

    ItemUI(const ItemSO& item, ItemLook look, engine::Image& image, engine::Label& countText);

    const ItemSO& item;
    engine::Image& image;
    engine::Label& countText;
    // The player's farm, whose count of the item the tooltip tells; without it the item has no tooltip.
    const MainSim* farm = nullptr;
    // The player's farm: the tooltip adds how fast it collects the item. It answers the farm's time, or none
    // while a second farm is shown.
    FarmClock farmClock;

    // Under the option "increment number effect" the digits roll, and the icon hops on a gain.
    void UpdateCount(double count);
    // Shows a count that changed since the last frame now, rather than in the next; whether the text changes.
    bool ShowPendingCount();

    std::optional<TooltipInfo> GetTooltipInfo(std::function<void()> updateTooltip) override;
    void TooltipGone() override { updateTooltipCallback = nullptr; }
    TouchTriggerMode GetTouchTriggerMode() const override { return TouchTriggerMode::TapToToggle; }

protected:
    void Update() override;

private:
    enum class Change { Instant, Animated };

    // Returns whether the text changes.
    bool ShowNewAmount(Change change);
    void MakeRoomFor(std::u16string_view text);
    void PoseIcon();
    std::u16string GetProductionRateText() const;

    ItemLook look;
    double amount = 0; // the one on the label
    double newAmount = 0;
    RollingNumber digits;
    IconHop hop;

    std::function<void()> updateTooltipCallback;
    std::u16string productionRateText; // as the open tooltip has it
};

} // namespace qeld
