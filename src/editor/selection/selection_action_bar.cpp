/*
 * Builds its buttons once and afterwards only shows, hides and moves them. Open scales the bar,
 * lets Layout choose the page's row, and then places the result, in that order, because each step
 * uses the one before. Presses on the bar and on its buttons reach the same handlers, which follow
 * one pointer through `pressId` and highlight the button under it. Release fires that button,
 * whose subscription either turns the page or closes the bar and raises the action.
 */
#include "editor/selection/selection_action_bar.h"

#include "core/localization/localizer.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/events/event_system.h"
#include "platform/display_metrics.h"
#include "ui/widgets/action_bar_button.h"
#include "ui/widgets/templates.h"

#include <algorithm>
#include <array>

namespace qeld {
namespace {

using engine::Node;
using engine::Vec2;

constexpr float BUTTON_PADDING = 14;
constexpr float ARROW_WIDTH = 34;
constexpr float DIVIDER_WIDTH = 1;
constexpr float FONT_SIZE = 17;
constexpr float TIP_SIZE = 12;
constexpr float CORNER = 10;
constexpr engine::Color PRESSED_WASH{1, 1, 1, 0.14f};

// `name` becomes the name of the button's node, while `key` is what AddLabel gets for the text.
struct Label {
    SelectionMenuAction action;
    std::string_view name;
    std::string_view key;
};

// In display order.
constexpr std::array<Label, 7> LABELS{{
    {SelectionMenuAction::Cut, "Cut", "selection_menu_cut"},
    {SelectionMenuAction::Copy, "Copy", "selection_menu_copy"},
    {SelectionMenuAction::Paste, "Paste", "selection_menu_paste"},
    {SelectionMenuAction::Search, "Search", "selection_menu_search"},
    {SelectionMenuAction::Select, "Select", "selection_menu_select"},
    {SelectionMenuAction::SelectAll, "SelectAll", "selection_menu_select_all"},
    {SelectionMenuAction::Docs, "Docs", "selection_menu_docs"},
}};

} // namespace

SelectionActionBar::SelectionActionBar(engine::Image& body, engine::Image& tip) : body(body), tip(tip) {}

SelectionActionBar& SelectionActionBar::AddTo(Node layer) {
    const Node bar =
        layer.Child("SelectionMenu").Anchors(Vec2(0), Vec2(0)).Pivot(Vec2(0)).Size({100, HEIGHT});
    engine::Image& tip =
        AddPanel(bar.Child("Tip").Anchors({0, 0}, {0, 0}).Pivot({0.5f, 0.5f}).Size(Vec2(TIP_SIZE)),
                 PortColor::Raised, 2);
    tip.rayTarget = false;
    engine::Image& body = AddPanel(bar.Child("Body").Stretch(), PortColor::Raised, CORNER);
    SelectionActionBar& added = bar.Add<SelectionActionBar>(body, tip);
    added.Build();
    bar.GetObject().SetActive(false);
    return added;
}

// Makes an arrow when `pageStep` is given, with its sign choosing the icon, and a labelled button
// otherwise. A label 50 wide gives a button of 50 + 2 * 14 = 78.
SelectionActionBar::Button SelectionActionBar::MakeButton(std::string name,
                                                          std::optional<SelectionMenuAction> action,
                                                          std::string_view labelKey,
                                                          std::optional<int> pageStep) {
    const Node node = Node(body).Child(std::move(name)).Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f});
    node.AddFill(engine::Color::CLEAR);
    float width = ARROW_WIDTH;
    if (pageStep) {
        engine::Image& icon = AddIcon(node.Child("Icon").At(engine::Anchor::MiddleCenter, Vec2(0), Vec2(22)),
                                      *pageStep > 0 ? Icon::Right : Icon::Left);
        icon.rayTarget = false;
    } else {
        engine::Label& label = AddLabel(node.Child("Text").Stretch(), labelKey, {.size = FONT_SIZE},
                                        PortColor::Text, engine::TextAlignment::Center);
        label.rayTarget = false;
        label.SetWrap(false);
        width = label.PreferredWidth() + 2 * BUTTON_PADDING;
    }
    ActionBarButton& control = node.Add<ActionBarButton>();
    control.pressFollowedByGroup = true;
    control.SetColors(engine::Color::CLEAR, PRESSED_WASH);
    // A press that begins on a button is handed to the bar, so that it can slide on to a
    // neighbour.
    Keep(control.groupPressDown.Subscribe([this](engine::PointerEvent& event) { OnPointerDown(event); }));
    Keep(control.groupPressUp.Subscribe([this](engine::PointerEvent& event) { OnPointerUp(event); }));
    Keep(control.onPress.Subscribe([this, action, step = pageStep.value_or(0)] {
        if (!action) {
            TurnPage(step);
            return;
        }
        // The bar closes before the event is raised, so a handler may open it again without this
        // call closing it afterwards.
        Close();
        actionPressed.Raise(*action);
    }));
    return {action, pageStep.value_or(0), &node.GetRect(), &control, width};
}

// Layout counts on this order: "Back" at the front, "More" at the back and only buttons with an
// action between them. `buttons` must not grow later, since `shownPressed` points into it.
void SelectionActionBar::Build() {
    Node(GetRect()).CatchRays();
    buttons.push_back(MakeButton("Back", std::nullopt, {}, -1));
    for (const Label& label : LABELS)
        buttons.push_back(MakeButton(std::string(label.name), label.action, label.key, std::nullopt));
    buttons.push_back(MakeButton("More", std::nullopt, {}, 1));
}

bool SelectionActionBar::IsOpen() const {
    return Owner().IsActive();
}

// The press is dropped before the object is switched off, so OnDisable finds nothing left to do.
// The laid out row is kept, and opening again with the same actions, page and width reuses it.
void SelectionActionBar::Close() {
    page = 0;
    pressId.reset();
    ShowPressed(nullptr);
    Owner().SetActive(false);
}

// Only stores the page; the row changes at the next Open. There is no upper limit here because
// Layout works out the number of pages and clamps to it.
void SelectionActionBar::TurnPage(int step) {
    page = std::max(0, page + step);
}

void SelectionActionBar::ApplyScale() {
    // The scale at which HEIGHT reaches the minimum in millimetres. At 320 dpi, 7 mm are about 88
    // pixels, so the scale is 88 / 40 = 2.2; at 96 dpi it would be 0.66, and the bar keeps 1.
    const float minimum = MIN_HEIGHT_MM * (DisplayMetrics::Dpi() / DisplayMetrics::MM_PER_INCH) / HEIGHT;
    unit = std::max(1.0f, minimum);
    engine::RectTransform& rect = GetRect();
    if (std::abs(rect.LocalScale().x - unit) > 1e-6f * unit)
        rect.SetLocalScale({unit, unit, 1});
}

void SelectionActionBar::Open(SelectionMenuAction offeredActions, const engine::Rect& selection,
                              const engine::Rect& window, const engine::Rect& space) {
    if (offeredActions == SelectionMenuAction::None) {
        Close();
        return;
    }
    if (!IsOpen())
        Owner().SetActive(true);
    // A different set of actions starts at its first page, while a refresh with the same set keeps
    // the page the user turned to.
    if (offeredActions != actions) {
        actions = offeredActions;
        page = 0;
    }
    ApplyScale();
    Owner().SetAsLastSibling();
    // Layout works in unscaled units: a space 1080 pixels wide at scale 2 leaves 540 - 12 = 528.
    // The placement below works in pixels, so the size, gap and margin are multiplied by the
    // scale.
    Layout(space.Width() / unit - 2 * MARGIN);
    const Vec2 size = GetRect().Size() * unit;
    const BarPlacement placed = PlaceSelectionBar({.size = size,
                                                   .selection = selection,
                                                   .window = window,
                                                   .space = space,
                                                   .gap = (GAP + TIP_SIZE * 0.7071f) * unit,
                                                   .margin = MARGIN * unit});
    GetRect().SetAnchoredPosition(placed.corner);
    // A bar that stands beside the selection shows no tip.
    const bool vertical = placed.tip == TipDirection::Down || placed.tip == TipDirection::Up;
    tip.Owner().SetActive(vertical);
    if (vertical) {
        // Keeps the tip away from the rounded corners: with an inset of 12 + 10 = 22, a bar 200
        // wide allows 22 to 178. The inner max keeps the clamp's limits in order when the bar is
        // narrower than two insets.
        const float inset = TIP_SIZE + HEIGHT * 0.25f;
        const float width = GetRect().Size().x;
        const float x =
            std::clamp((placed.along - placed.corner.x) / unit, inset, std::max(inset, width - inset));
        // The tip is a square centred on the bar's edge and turned by 45 degrees, so half its
        // diagonal, 12 * 0.7071 = 8.5, sticks out. The gap passed to the placement includes that
        // part.
        tip.GetRect().SetAnchoredPosition({x, placed.tip == TipDirection::Down ? 0 : HEIGHT});
        tip.GetRect().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), engine::Vec3(0, 0, 1)));
    }
}

// Splits the offered buttons into pages, then shows one page as a row and sizes the bar to it. It
// returns early while actions, page and width match the last layout, which makes repeated calls to
// Open cheap.
void SelectionActionBar::Layout(float availableWidth) {
    if (actions == laidOutActions && page == laidOutPage && std::abs(availableWidth - laidOutWidth) < 0.5f)
        return;
    offered.clear();
    // Skips the two arrows at the ends, whose `action` is empty and must not be dereferenced.
    for (int i = 1; i + 1 < static_cast<int>(buttons.size()); ++i) {
        if (Has(actions, *buttons[static_cast<size_t>(i)].action))
            offered.push_back(i);
    }
    // Paste goes first where the caret alone is offered Select.
    if (Has(actions, SelectionMenuAction::Select)) {
        const auto paste = std::find_if(offered.begin(), offered.end(), [&](int i) {
            return buttons[static_cast<size_t>(i)].action == SelectionMenuAction::Paste;
        });
        // Moves Paste to the front and keeps the order of the rest: Cut, Copy, Paste, Select
        // becomes Paste, Cut, Copy, Select.
        if (paste != offered.end())
            std::rotate(offered.begin(), paste, paste + 1);
    }
    // Holds indices into `offered`, and has at least one entry, even when nothing is offered, so
    // the clamp of `page` below has a valid range.
    pageStarts.assign(1, 0);
    float used = 0;
    for (size_t k = 0; k < offered.size(); ++k) {
        const float width = buttons[static_cast<size_t>(offered[k])].width;
        const bool first = k == static_cast<size_t>(pageStarts.back());
        // Every button but the last must leave room for the "More" arrow and its divider.
        const float more = k + 1 < offered.size() ? ARROW_WIDTH + DIVIDER_WIDTH : 0;
        // With 200 available and widths 80, 80 and 60, the second button needs 80 + 1 + 80 + 35 =
        // 196 and stays; the third needs 161 + 1 + 60 = 222 and starts a page. The first button of
        // a page is never moved on, so one that is too wide still gets its place.
        if (!first && used + DIVIDER_WIDTH + width + more > availableWidth) {
            pageStarts.push_back(static_cast<int>(k));
            // A later page begins with the "Back" arrow and its divider.
            used = ARROW_WIDTH + DIVIDER_WIDTH + width;
            continue;
        }
        used += (first && pageStarts.size() > 1 ? ARROW_WIDTH + DIVIDER_WIDTH : 0) +
                (first ? 0 : DIVIDER_WIDTH) + width;
    }
    // The page may lie past the end after TurnPage, or after a wider space reduced the number of
    // pages.
    page = std::clamp(page, 0, static_cast<int>(pageStarts.size()) - 1);
    const size_t begin = static_cast<size_t>(pageStarts[static_cast<size_t>(page)]);
    const size_t end = static_cast<size_t>(page) + 1 < pageStarts.size()
                           ? static_cast<size_t>(pageStarts[static_cast<size_t>(page) + 1])
                           : offered.size();
    std::vector<Button*> row;
    if (page > 0)
        row.push_back(&buttons.front());
    for (size_t k = begin; k < end; ++k)
        row.push_back(&buttons[static_cast<size_t>(offered[k])]);
    if (end < offered.size())
        row.push_back(&buttons.back());
    for (Button& button : buttons)
        button.rect->Owner().SetActive(false);
    float x = 0;
    size_t divider = 0;
    for (Button* button : row) {
        if (x > 0) {
            // Dividers are made when a row first needs them and reused afterwards; the loop after
            // the row hides the spare ones.
            if (divider == dividers.size()) {
                const Node line = Node(body).Child("Divider").Anchors({0, 0.2f}, {0, 0.8f}).Pivot({0, 0.5f});
                line.AddFill(PortPalette::Current(PortColor::Divider)).rayTarget = false;
                dividers.push_back(&line.GetRect());
            }
            engine::RectTransform& line = *dividers[divider++];
            line.Owner().SetActive(true);
            line.SetAnchoredPosition({x, 0});
            line.SetSizeDelta({DIVIDER_WIDTH, 0});
            x += DIVIDER_WIDTH;
        }
        button->rect->Owner().SetActive(true);
        button->rect->SetAnchoredPosition({x, 0});
        button->rect->SetSizeDelta({button->width, 0});
        x += button->width;
    }
    for (; divider < dividers.size(); ++divider)
        dividers[divider]->Owner().SetActive(false);
    GetRect().SetSizeDelta({x, HEIGHT});
    laidOutActions = actions;
    laidOutPage = page;
    laidOutWidth = availableWidth;
}

SelectionActionBar::Button* SelectionActionBar::ButtonAt(Vec2 screenPoint) {
    for (Button& button : buttons) {
        // Buttons of other pages keep their old rectangles, which may overlap the visible row, so
        // inactive ones must be passed over.
        if (button.rect->Owner().IsActiveInHierarchy() && button.rect->Contains(screenPoint))
            return &button;
    }
    return nullptr;
}

void SelectionActionBar::ShowPressed(Button* button) {
    if (button == shownPressed)
        return;
    if (shownPressed)
        shownPressed->control->ShowPressed(false);
    shownPressed = button;
    if (button)
        button->control->ShowPressed(true);
}

void SelectionActionBar::OnPointerDown(engine::PointerEvent& event) {
    // While one pointer is followed, a second finger is ignored.
    if (pressId || !event.IsPrimary())
        return;
    pressId = event.pointerId;
    ShowPressed(ButtonAt(event.position));
}

void SelectionActionBar::OnPotentialDrag(engine::PointerEvent& event) {
    if (event.pointerId == pressId)
        event.useDragThreshold = false;
}

void SelectionActionBar::OnDrag(engine::PointerEvent& event) {
    if (event.pointerId == pressId)
        ShowPressed(ButtonAt(event.position));
}

void SelectionActionBar::OnEndDrag(engine::PointerEvent& event) {
    if (event.pointerId == pressId)
        Release(event.position);
}

void SelectionActionBar::OnPointerUp(engine::PointerEvent& event) {
    // A press that became a drag is released by OnEndDrag instead.
    if (event.pointerId == pressId && !event.dragging)
        Release(event.position);
}

// The button is looked up and the press cleared before firing, because firing may close the bar. A
// lift over no button fires nothing.
void SelectionActionBar::Release(Vec2 screenPoint) {
    Button* chosen = ButtonAt(screenPoint);
    pressId.reset();
    ShowPressed(nullptr);
    if (chosen)
        chosen->control->Fire();
}

void SelectionActionBar::Update() {
    // A press that ended elsewhere, as when its finger was lifted outside the bar, fires nothing.
    const engine::PointerEvent* press =
        pressId ? engine::EventSystem::Inst()->FindPointer(*pressId) : nullptr;
    if (pressId && !(press && press->held)) {
        pressId.reset();
        ShowPressed(nullptr);
    }
}

// Covers a bar that is switched off by something other than Close, so no press or highlight
// survives until it is shown again.
void SelectionActionBar::OnDisable() {
    pressId.reset();
    ShowPressed(nullptr);
}

} // namespace qeld
