/*
 * Polls the item source and passes each count to its view, creating views on demand; the views
 * themselves decide when to put a new count on their labels.
 */
#include "workspace/hud/inventory/inventory.h"

#include "content/catalogue/item_so.h"

namespace qeld {

void Inventory::SetUp(ItemSource source) {
    for (ItemUI* view : ItemUIs())
        view->Owner().Destroy();
    // Emptied before FollowSource, so that UpdateItem creates new views instead of updating the
    // ones just destroyed.
    itemUIs = {};
    getItemBlock = std::move(source);
    FollowSource();
}

void Inventory::FollowSource() {
    const std::optional<ItemBlock> items = getItemBlock ? getItemBlock() : std::nullopt;
    for (int itemId = 0; items && itemId < StringIds::MAX_ITEMS; ++itemId)
        UpdateItem(itemId, items->GetNumber(itemId));
}

void Inventory::Show() {
    container.Owner().SetActive(true);
    FollowSource();
    // UpdateCount only stores a count, so the views are told to show it now; this must follow
    // FollowSource.
    for (ItemUI* view : ItemUIs())
        view->ShowPendingCount();
}

// A view is added the first time the item is held, at the end of the row.
void Inventory::UpdateItem(int itemId, double count) {
    engine::Ref<ItemUI>& view = itemUIs[static_cast<size_t>(itemId)];
    if (view) {
        view->UpdateCount(count);
    } else if (count > 0) {
        view = ItemUI::Create(container, itemId, count, look);
        view->farm = farm;
        if (view->item.trackStats)
            view->farmClock = farmClock;
    }
}

} // namespace qeld
