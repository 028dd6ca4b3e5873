/*
 * Shows a list of labels on a card over a dimmed backdrop and reports the index of the one
 * pressed. Open fills pooled rows, shows the picker, sizes the card for a bottom sheet or a
 * centred box, and scrolls to the current row. An empty label stands for a separator, and indexes
 * count separators too, so the reported index fits the labels given to Open. A press on the
 * backdrop closes the picker without raising chosen.
 */
#include "menus/settings/settings_picker.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "ui/layout/layout_elements.h"
#include "ui/widgets/templates.h"

#include <cmath>

namespace qeld {
namespace {

using namespace engine;

constexpr float ROW_HEIGHT = 64;
constexpr float SEPARATOR_HEIGHT = 16;
constexpr float CHECK_SIZE = 30;
constexpr float BACKDROP_ALPHA = 0.55f;
constexpr TextFormat ITEM_FORMAT{.size = 22};

} // namespace

PickerPlacement PickerPlacement::Of(bool sheet, float safeBottom, float centredWidth, float pickerHeight) {
    // A sheet reaches SHEET_OVERHANG below the picker's bottom edge, so that amount is added to
    // the padding, to keep the rows above the edge, and to the height limit, so that the visible
    // part gets its full fraction. The width is left out because Place does not read it for a
    // sheet.
    if (sheet)
        return {.sheet = true,
                .bottomPadding = BOTTOM_PADDING + std::nearbyint(SHEET_OVERHANG + safeBottom),
                .heightLimit = pickerHeight * SHEET_MAX_FRACTION + SHEET_OVERHANG};
    return {.sheet = false,
            .bottomPadding = BOTTOM_PADDING,
            .heightLimit = pickerHeight - 2 * CENTRED_MARGIN,
            .width = centredWidth};
}

SettingsPicker& SettingsPicker::Create(Node node) {
    node.Stretch().Active(false);
    SettingsPicker& picker = node.Add<SettingsPicker>();
    const Node backdrop = node.Child("Backdrop").Stretch().CatchRays();
    backdrop.AddFill(Color{0, 0, 0, BACKDROP_ALPHA});
    picker.Keep(backdrop.Add<Button>().clicked.Subscribe([&picker] { picker.Close(); }));

    // The card catches rays itself, so a press between its rows does not reach the backdrop and
    // close the picker.
    const Node card = node.Child("Card").CatchRays();
    card.Column({.spacing = style::GAP, .padding = Edges::All(style::PADDING), .expandWidth = true});
    AddCard(card);
    picker.card = &card.GetRect();
    picker.title = &AddPlainLabel(card.Child("Title"), style::TITLE, PortColor::Title);
    OneLineLabel::Apply(*picker.title);
    const Node scroll = card.Child("List").Preferred(Y, 0);
    picker.list = &AddScrollList(scroll, {.expandWidth = true}).GetRect();
    picker.scroll = scroll.GetObject().Get<ScrollView>();
    return picker;
}

void SettingsPicker::Open(std::u16string_view titleText, const std::vector<std::u16string>& labels,
                          int current, bool sheet, float safeBottom, float centredWidth) {
    // The order matters: Place measures the rows that Fill has set, and ScrollTo needs the list
    // height that Place works out.
    title->SetText(titleText);
    Fill(labels, current);
    SetShown(true);
    Place(PickerPlacement::Of(sheet, safeBottom, centredWidth, GetRect().Size().y));
    ScrollTo(current);
}

void SettingsPicker::Close() {
    if (open)
        SetShown(false);
}

void SettingsPicker::Fill(const std::vector<std::u16string>& labels, int current) {
    while (pool.size() < labels.size()) {
        const int index = static_cast<int>(pool.size());
        const Node node = Node(*list).Child("Item" + std::to_string(index)).CatchRays();
        Item item;
        item.object = &node.GetObject();
        const Node row = node.Child("Row").Stretch().Row({.spacing = style::GAP,
                                                          .padding = Edges::Symmetric(style::GAP, 0),
                                                          .alignment = Anchor::MiddleLeft});
        item.row = &row.GetObject();
        const Node highlight = row.Child("Highlight").IgnoreLayout().Stretch();
        AddPanel(highlight, PortColor::Raised);
        item.highlight = &highlight.GetObject();
        item.label = &AddPlainLabel(row.Child("Label").Flexible(X), ITEM_FORMAT);
        OneLineLabel::Apply(*item.label);
        const Node check = row.Child("Check").Fixed(Vec2(CHECK_SIZE));
        AddIcon(check, Icon::Tick, PortColor::Accent);
        item.check = &check.GetObject();
        const Node separator = node.Child("Separator").Anchors({0, 0.5f}, {1, 0.5f});
        separator.GetRect().SetSizeDelta({0, 2});
        AddPanel(separator, PortColor::Divider, 1);
        item.separator = &separator.GetObject();
        Keep(node.Add<Button>().clicked.Subscribe([this, index] { Choose(index); }));
        pool.push_back(std::move(item));
    }
    const auto first = std::ranges::find_if(labels, [](const auto& label) { return !label.empty(); });
    const auto last = std::ranges::find_if(labels.rbegin(), labels.rend(),
                                           [](const auto& label) { return !label.empty(); });
    // Separators at either end are hidden. For "", "A", "", "B", "" this gives from 1 and to 3. If
    // all labels are empty, from is the label count and to is -1, so no row shows. The upper bound
    // also hides pooled rows beyond the labels.
    const int from = static_cast<int>(first - labels.begin());
    const int to = static_cast<int>(labels.rend() - last) - 1;
    for (int i = 0; i < std::ssize(pool); ++i) {
        Item& item = pool[i];
        const bool shown = i >= from && i <= to;
        item.object->SetActive(shown);
        if (shown)
            Bind(item, labels[i], i == current);
    }
}

void SettingsPicker::Bind(Item& item, std::u16string_view label, bool current) {
    const bool separator = label.empty();
    item.row->SetActive(!separator);
    item.separator->SetActive(separator);
    // A separator uses the same pooled object as a row, so its button is turned off to keep it
    // from being chosen, and on again when the object next holds a label.
    item.object->Get<Button>()->SetInteractable(!separator);
    Node(*item.object).Height(separator ? SEPARATOR_HEIGHT : ROW_HEIGHT);
    if (separator)
        return;
    item.label->SetText(label);
    item.label->Owner().Get<ThemedGraphic>()->SetColor(current ? PortColor::Accent : PortColor::Text);
    item.highlight->SetActive(current);
    item.check->SetActive(current);
}

void SettingsPicker::Place(const PickerPlacement& placement) {
    const Node node(*card);
    auto* layout = card->Owner().Get<VerticalLayoutGroup>();
    Edges padding = layout->Padding();
    // Worked out from the style's padding and not from the present one, so repeated openings do
    // not add up.
    padding.bottom = style::PADDING + placement.bottomPadding;
    layout->SetPadding(padding);
    if (placement.sheet) {
        node.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0});
        card->SetAnchoredPosition({0, -PickerPlacement::SHEET_OVERHANG});
        card->SetSizeDelta({0, card->SizeDelta().y});
    } else {
        node.Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Pivot({0.5f, 0.5f});
        card->SetAnchoredPosition({0, 0});
        card->SetSizeDelta({placement.width, card->SizeDelta().y});
    }
    const Node scrollNode(scroll->GetRect());
    // With the list's height at zero, the card's preferred height is that of everything around the
    // list.
    scrollNode.Preferred(Y, 0);
    RebuildLayoutNow(*card);
    const float chrome = PreferredHeight(*card);
    const float listHeight = PreferredHeight(*list);
    // With 120 around the list, a list of 640 and a limit of 500, the list gets 380 and scrolls,
    // and the card is 500 high. A list of 200 gets its full height and a card of 320.
    const float height = std::max(0.f, std::min(listHeight, placement.heightLimit - chrome));
    scrollNode.Preferred(Y, height);
    card->SetSize(Y, chrome + height);
    RebuildLayoutNow(*card);
}

void SettingsPicker::ScrollTo(int index) {
    RebuildLayoutNow(*card);
    // The picker is reused, so movement and position left from the last opening are cleared first.
    // Position 1 is the top.
    scroll->StopMovement();
    scroll->SetNormalizedPosition(Y, 1);
    const float viewport = scroll->Viewport().Size().y;
    const float height = list->Size().y;
    if (index < 0 || index >= std::ssize(pool) || height <= viewport)
        return;
    const RectTransform& item = *RectOf(*pool[index].object);
    const float top = -item.OffsetMax().y;
    if (top + item.Size().y <= viewport)
        return;
    // Puts the row at the top of the viewport, as far as the list reaches. In a list of 1000 with
    // a viewport of 400, a row at 450 gives 1 - 450 / 600 = 0.25, and one at 900 is clamped to 0,
    // the end.
    scroll->SetNormalizedPosition(Y, 1 - Clamp01(top / (height - viewport)));
}

void SettingsPicker::SetShown(bool shown) {
    open = shown;
    Owner().SetActive(shown);
}

void SettingsPicker::Choose(int index) {
    if (!open)
        return;
    // Hidden before the event is raised, so a listener may open the picker again at once without
    // having it closed afterwards.
    SetShown(false);
    chosen.Raise(index);
}

} // namespace qeld
