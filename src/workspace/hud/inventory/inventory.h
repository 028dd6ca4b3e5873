#pragma once

#include "core/item_block.h"
#include "workspace/hud/inventory/item_ui.h"
#include "workspace/overlays.h"

#include <array>

namespace qeld {

// Keeps one ItemUI for each item of a farm or of a list, in the order in which the items were first held.
// An item that runs out keeps its view. The caller lays the container out:
//
//     Node row = parent.Child("Items").Row({.spacing = style::GAP});
//     row.Add<Inventory>(row.GetRect()).SetUp([cost] { return cost; });
class Inventory : public engine::Widget, public IHideable {
public:
    // Asked every frame. With no answer the views stay as they are.
    using ItemSource = std::function<std::optional<ItemBlock>()>;

    // The container lies at or below this object.
    explicit Inventory(engine::RectTransform& container, ItemLook look = ItemLook::Inline)
        : container(container), look(look) {}

    // The player's farm, which the items' tooltips speak of; set it before SetUp.
    const MainSim* farm = nullptr;
    // For the player's own farm, whose items' tooltips then tell how fast it collects them; set it before
    // SetUp.
    FarmClock farmClock;

    // Replaces all views.
    void SetUp(ItemSource source);

    // Null for an item that has not been held.
    ItemUI* GetItemUI(int itemId) const { return itemUIs.at(static_cast<size_t>(itemId)); }
    std::vector<ItemUI*> ItemUIs() const { return container.Owner().GetAllInChildren<ItemUI>(); }

    bool IsHidden() const override { return !container.Owner().IsActive(); }
    // Back in sight, as after a fullscreen window, the counters take the room of what the farm holds now,
    // before what the same frame lays out around them.
    void Show() override;
    void Hide() override { container.Owner().SetActive(false); }

protected:
    void Update() override { FollowSource(); }

private:
    void FollowSource();
    void UpdateItem(int itemId, double count);

    engine::RectTransform& container;
    ItemLook look;
    ItemSource getItemBlock;
    std::array<engine::Ref<ItemUI>, StringIds::MAX_ITEMS> itemUIs; // by item id
};

} // namespace qeld
