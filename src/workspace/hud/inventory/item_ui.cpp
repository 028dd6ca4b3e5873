/*
 * Shows one item's count in two stages: UpdateCount stores the latest value, and ShowPendingCount
 * later moves it to the label, at once or as a roll of the digits. Update drives this each frame,
 * together with the icon's hop and the refresh of an open tooltip. The view's size follows the
 * text of the count, so it is recomputed whenever that text changes.
 */
#include "workspace/hud/inventory/item_ui.h"

#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "core/helper.h"
#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "engine/base/text/format.h"
#include "engine/scene/time.h"
#include "sim/achievements.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"
#include "workspace/tooltip/tooltip_utils.h"

namespace qeld {
namespace {

using engine::Anchor;
using engine::Vec2;

constexpr std::string_view EFFECT_OPTION = "increment number effect";

// The code font's digits are 0.6 of its size wide.
constexpr float CODE_ADVANCE = 0.6f;
constexpr engine::TextFormat INLINE_COUNT{.font = engine::Font::Code, .size = 20, .richText = false};
// A farm's counts are read at a glance while a loop changes them, also on a phone.
constexpr engine::TextFormat TILE_COUNT{.font = engine::Font::Code, .size = 38, .richText = false};
constexpr float INLINE_COUNT_HEIGHT = 28;
constexpr float TILE_COUNT_HEIGHT = 40;

constexpr float INLINE_ICON = 40;
constexpr Vec2 TILE_SIZE{76, 98};
constexpr float TILE_ICON = 48;
constexpr float TILE_RIM = 5;
// Between the count and the tile's sides, which the tile keeps as it grows with the count.
constexpr float TILE_COUNT_PADDING = 10;

const engine::TextFormat& CountFormat(ItemLook look) {
    return look == ItemLook::Tile ? TILE_COUNT : INLINE_COUNT;
}

void LayOut(ItemLook look, engine::Node view, engine::Node iconSlot, engine::Node count) {
    if (look == ItemLook::Tile) {
        AddPanel(view, [](const ColorTheme& theme) { return theme.docs.background; });
        iconSlot.At(Anchor::UpperCenter, {0, -TILE_RIM}, Vec2(TILE_ICON));
        // A digit that rolls over shows only within the count's row, as on a counter.
        count.At(Anchor::LowerCenter, {0, TILE_RIM}, {0, TILE_COUNT_HEIGHT}).Clip();
    } else {
        view.CatchRays();
        iconSlot.At(Anchor::MiddleLeft, {}, Vec2(INLINE_ICON));
        count.At(Anchor::MiddleRight, {}, {0, INLINE_COUNT_HEIGHT});
    }
}

// Wraps the number in rich text tags, with the colour taken from the theme current at the time of
// the call.
std::u16string AsCodeNumber(double value) {
    return engine::Format(u"<font=\"FiraCode-Regular SDF\"><color={0}>{1}</color></font>",
                          ColorTheme::ToColorString(ThemeManager::Theme()->code.number),
                          Helper::NrToText(value));
}

} // namespace

ItemUI& ItemUI::Create(engine::Node parent, int itemId, double count, ItemLook look) {
    const ItemSO& item = *ResourceManager::GetItem(itemId);
    const engine::Node node = parent.Child(item.itemName);
    const engine::Node iconSlot = node.Child("IconSlot");
    const engine::Node countNode = node.Child("Count");
    LayOut(look, node, iconSlot, countNode);

    engine::Image& image = iconSlot.Child("Icon").Stretch().AddIcon("ItemTextures/" + item.itemName);
    engine::Label& label = AddPlainLabel(countNode.Child("Digits").Stretch(), CountFormat(look),
                                         [](const ColorTheme& theme) { return theme.docs.text.text; });
    label.SetWrap(false);

    ItemUI& view = node.Add<ItemUI>(item, look, image, label);
    // Set directly rather than through UpdateCount, so a new view appears with its icon at rest.
    view.newAmount = count;
    view.ShowNewAmount(Change::Instant);
    return view;
}

ItemUI::ItemUI(const ItemSO& item, ItemLook look, engine::Image& image, engine::Label& countText)
    : item(item), image(image), countText(countText), look(look), digits(countText) {}

void ItemUI::UpdateCount(double count) {
    // Compares with the last count received, not the one on the label, so a gain during a roll is
    // judged by its own size. This must run before newAmount is overwritten.
    if (count != newAmount && OptionHolder::IsEnabled(EFFECT_OPTION))
        hop.OnCountChanged(newAmount, count, engine::Time::Now());
    newAmount = count;
}

bool ItemUI::ShowPendingCount() {
    // A count that arrives during a roll waits for its end, and later ones replace it: if 7 and 8
    // arrive while 5 rolls to 6, the next roll goes from 6 to 8.
    return newAmount != amount && !digits.IsRolling() &&
           ShowNewAmount(OptionHolder::IsEnabled(EFFECT_OPTION) ? Change::Animated : Change::Instant);
}

void ItemUI::Update() {
    // Comes before Advance, because a starting roll leaves the old digits appended to the label's
    // text; Advance then moves them into place in the same frame.
    const bool changed = ShowPendingCount();
    digits.Advance();
    PoseIcon();

    // The rate is compared as well, since it can change while the count stands still.
    if (updateTooltipCallback && (changed || GetProductionRateText() != productionRateText)) {
        // The call may replace the stored callback.
        const std::function<void()> updateTooltip = updateTooltipCallback;
        updateTooltip();
    }
}

bool ItemUI::ShowNewAmount(Change change) {
    const bool up = newAmount > amount;
    // Stored even if the text turns out equal, so that two counts which read the same do not stay
    // pending. The direction above has to be taken first.
    amount = newAmount;
    std::u16string text = Helper::NrToText(amount);
    if (text == countText.Text())
        return false;
    // The label's box gets its new width before Start records the positions of the digits in it.
    MakeRoomFor(text);
    if (change == Change::Animated)
        digits.Start(std::move(text), up);
    else
        countText.SetText(text);
    return true;
}

// The width follows from the number of characters, as the font is monospaced. A tile's digit takes
// 0.6 * 38 = 22.8: two digits need 45.6 + 20 = 65.6 and the tile stays 76 wide, while three need
// 88.4 and widen it.
void ItemUI::MakeRoomFor(std::u16string_view text) {
    const float width = CODE_ADVANCE * CountFormat(look).size * static_cast<float>(text.size());
    engine::RectOf(*countText.Owner().Parent())->SetSize(engine::X, width);
    const Vec2 size = look == ItemLook::Tile
                          ? Vec2(std::max(TILE_SIZE.x, width + 2 * TILE_COUNT_PADDING), TILE_SIZE.y)
                          : Vec2(INLINE_ICON + style::SMALL_GAP + width, INLINE_ICON);
    engine::Node(*this).Size(size).Fixed(size);
}

void ItemUI::PoseIcon() {
    const IconHop::Pose pose = hop.PoseAt(engine::Time::Now());
    // Width shrinks by the factor by which height grows: at a stretch of 1.3 the icon is about
    // 0.77 as wide. Scale and position are set outright each frame, so nothing accumulates from
    // hop to hop.
    image.GetRect().SetLocalScale({1 / pose.stretch, pose.stretch, 1});
    image.GetRect().SetAnchoredPosition({0, pose.lift});
}

std::u16string ItemUI::GetProductionRateText() const {
    // Without a clock the text is empty, which GetTooltipInfo takes as no rate to add.
    if (!farmClock)
        return {};
    // Brings the sum up to the farm's time before it is read below. When the clock has no answer,
    // the sum and the best are read as they stand.
    if (const std::optional<Duration> now = farmClock())
        Achievements::UpdateSum(*now);
    return engine::Format(Localizer::Localize("item_tooltip_template_rate"),
                          AsCodeNumber(Achievements::GetSum().GetNumber(item.itemId)),
                          AsCodeNumber(Achievements::GetBest().GetNumber(item.itemId)));
}

std::optional<TooltipInfo> ItemUI::GetTooltipInfo(std::function<void()> updateTooltip) {
    updateTooltipCallback = std::move(updateTooltip);
    std::optional<TooltipInfo> info = farm ? TooltipUtils::ItemTooltip(*farm, item.itemName) : std::nullopt;
    if (!info)
        return std::nullopt;
    // Kept so that Update can tell when the text in the open tooltip is out of date.
    productionRateText = GetProductionRateText();
    if (!productionRateText.empty())
        info->text += u"\n\n" + productionRateText;
    info->fixedPosition = GetRect().WorldRect().min;
    info->keepClear = countText.GetRect();
    info->delay = 0;
    info->anchor = TooltipInfo::Anchor::BottomRight;
    return info;
}

} // namespace qeld
