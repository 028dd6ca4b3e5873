#include "workspace/tooltip/tooltip_panel.h"

#include "engine/base/text/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout/layout.h"
#include "platform/display_metrics.h"
#include "platform/platform_manager.h"
#include "ui/input/game_input.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/motions.h"
#include "ui/widgets/templates.h"
#include "ui/widgets/tooltip_action_button.h"
#include "workspace/button_row.h"
#include "workspace/hud/hud_cover.h"
#include "workspace/screen_metrics.h"
#include "workspace/tooltip/tooltip_accessor.h"
#include "workspace/tooltip/tooltip_placement.h"

namespace qeld {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// The card's own units, which set its measure and its type.
struct CardUnits {
    float designWidth;
    float fontSize;
    engine::Edges padding;
    engine::TextFormat notice;
};

// A phone or a tablet is held at arm's length and read by a finger's side. A desktop's code windows are
// read closer, in smaller type, and there the same card would stand taller than the code and wider than the
// window that it explains; it keeps the same measure in smaller type instead.
constexpr CardUnits MOBILE_CARD{
    .designWidth = 520, .fontSize = 22, .padding = engine::Edges::Symmetric(20, 14), .notice = style::NOTE};
constexpr CardUnits DESKTOP_CARD{
    .designWidth = 380, .fontSize = 16, .padding = engine::Edges::Symmetric(15, 10), .notice = {.size = 13}};

const CardUnits& Card() {
    return PlatformManager::UsesMobileLayout() ? MOBILE_CARD : DESKTOP_CARD;
}

// The lowest button's lip hangs into the bottom.
constexpr engine::Edges BUTTON_GROUP_PADDING{.bottom = 10, .top = 20};
constexpr float BUTTON_GROUP_SPACING = 12;
constexpr float POINTER_OFFSET = 20;

// Canvas units.
constexpr float SCREEN_PADDING = 10;
constexpr float TAP_TOOLTIP_MARGIN = 12;

constexpr float RIM_ALPHA = 0.2f;
constexpr float MAX_DISPLAY_SCALE = 1.1f;
constexpr float MAX_DISPLAY_SCALE_MOBILE = 1.5f;
constexpr float SCREEN_WIDTH_USAGE = 0.92f;
// A phone's card is read at arm's length, often over a farm at work: its type stands at least this tall
// however the phone is held and whatever the interface's size, where the screen has the room.
constexpr float PHONE_LEAST_TYPE_MM = 2.1f;

Node BuildCard(Node canvas) {
    const Node card = canvas.Child("Tooltip").At(engine::Anchor::LowerLeft, Vec2(0), {Card().designWidth, 0});
    card.Column({.padding = Card().padding, .expandWidth = true})
        .FitContent(engine::Fit::None, engine::Fit::Preferred);
    AddCard(card, [](const ColorTheme& theme) { return theme.ui.tooltip; }, style::CORNER);
    // Tooltips often stand on windows of nearly their own colour.
    AddOutline(
        card.Child("Rim").IgnoreLayout().Stretch(),
        [](const ColorTheme& theme) { return theme.docs.text.text.WithAlpha(RIM_ALPHA); }, style::CORNER);
    return card;
}

Rect WorldRectAtRest(const engine::RectTransform& rect, const TooltipInfo& info) {
    if (!info.pulsing || !rect.Owner().IsInside(info.pulsing->Owner()))
        return rect.WorldRect();
    const std::array<Vec2, 4> corners = RestingCorners(rect, *info.pulsing);
    return {corners[0], corners[2]};
}

// The target, stretched up and down over what else must stay in sight.
Rect AreaToKeepClear(const engine::RectTransform& target, const TooltipInfo& info) {
    Rect area = WorldRectAtRest(target, info);
    if (info.keepClear && info.keepClear->Owner().IsActiveInHierarchy()) {
        const Rect both = area.Union(WorldRectAtRest(*info.keepClear, info));
        area.min.y = both.min.y;
        area.max.y = both.max.y;
    }
    return area;
}

} // namespace

TooltipPanel::TooltipPanel(Node canvasNode, const HudCover& cover,
                           std::function<const TooltipInfo*()> shownInfo, std::function<void()> openDocs,
                           const AddTooltipText& addText)
    : container(BuildCard(canvasNode).GetRect()),
      canvas(*canvasNode.GetObject().Get<engine::Canvas>()),
      cover(cover),
      containerGroup(container.Owner().Add<engine::CanvasGroup>()),
      sceneSortingOrder(canvas.SortingOrder()),
      docsButtonAction{.labelKey = "tooltip_button_more_info",
                       .style = TooltipAction::Style::Secondary,
                       .onClick = std::move(openDocs)} {
    const Node card(container);
    text = &addText(card.Child("Text"), Card().fontSize, std::move(shownInfo));

    const Node buttons = card.Child("TooltipButtons");
    buttons.Column({.spacing = BUTTON_GROUP_SPACING, .padding = BUTTON_GROUP_PADDING, .expandWidth = true});
    buttonGroup = &buttons.GetObject();
    actionButton = &buttons.Child("TooltipAction").Add<TooltipActionButton>();
    docsButton = &buttons.Child("TooltipDocs").Add<TooltipActionButton>();

    const Node notice = card.Child("DocsNotice").Column({.padding = {.top = style::GAP}});
    docsNotice = &AddLabel(notice.Child("Text"), "right_click_for_more_info", Card().notice,
                           [](const ColorTheme& theme) { return theme.docs.link; });
    Clear();
}

void TooltipPanel::SetVisible(bool value) {
    visible = value;
    ApplyScale();
}

void TooltipPanel::ApplyScale() {
    const float scale = visible ? displayScale : 0;
    container.SetLocalScale({scale, scale, 1});
}

Vec2 TooltipPanel::ScreenSize() const {
    return container.Size() * displayScale * canvas.ScaleFactor();
}

void TooltipPanel::SetText(std::u16string_view markdown) {
    text->UpdateText(engine::Trim(markdown));
}

void TooltipPanel::Clear() {
    SetVisible(false);
    text->ClearText();
    ShowButtons(nullptr, false);
    docsNotice->Owner().Parent()->SetActive(false);
}

void TooltipPanel::RefreshButtons(const TooltipInfo& info, bool reachable) {
    const bool hasDocs = !info.docs.empty();
    ShowButtons(reachable && info.action ? &*info.action : nullptr, reachable && hasDocs);
    docsNotice->Owner().Parent()->SetActive(hasDocs && !reachable);
    // Only the tooltip of a word can be kept open by a hold, and only on a mobile device.
    const bool canBeKept = PlatformManager::IsMobile() && info.documentation;
    docsNotice->SetText(canBeKept ? u"tooltip_right_click_for_more_info" : u"right_click_for_more_info");
    containerGroup.blocksRays = reachable;
}

void TooltipPanel::ShowButtons(const TooltipAction* action, bool docs) {
    buttonGroup->SetActive(action || docs);
    if (action)
        actionButton->Show(*action);
    else
        actionButton->Hide();
    if (docs)
        docsButton->Show(docsButtonAction);
    else
        docsButton->Hide();
}

void TooltipPanel::SortInFrontOf(const engine::Object& target) {
    const engine::Canvas* layer = target.GetInParents<engine::Canvas>();
    const bool wouldCover = layer && layer != &canvas && layer->SortingOrder() >= sceneSortingOrder;
    canvas.SetSortingOrder(wouldCover ? layer->SortingOrder() + 1 : sceneSortingOrder);
}

void TooltipPanel::FitWidthToText() {
    const float preferred = engine::PreferredWidth(container);
    const float designWidth = Card().designWidth;
    container.SetSize(engine::X, preferred > 0 ? std::min(designWidth, preferred) : designWidth);
    engine::RebuildLayoutNow(container);
}

void TooltipPanel::UpdatePosition(const TooltipInfo& info, const TooltipAccessor& target, bool staying) {
    const Rect room = ScreenSafeArea().Expanded(-SCREEN_PADDING * canvas.ScaleFactor());
    FitWidthToText();
    UpdateDisplayScale(room);
    const Rect place = Place({ScreenSize(), room}, info, target, staying);
    container.SetAnchoredPosition(place.min / canvas.ScaleFactor());
}

void TooltipPanel::UpdateDisplayScale(const Rect& room) {
    const float pixelsPerUnit = canvas.ScaleFactor();
    float largest = PlatformManager::UsesMobileLayout()
                        ? UIScale::TowardPhoneSize(pixelsPerUnit, UIScale::GAMEPLAY_ANCHOR_PIXELS_PER_UNIT) *
                              MAX_DISPLAY_SCALE_MOBILE
                        : MAX_DISPLAY_SCALE;
    if (UIScale::Applies() && UIScale::IsPhone()) {
        const float leastTypePixels = PHONE_LEAST_TYPE_MM * UIScale::Dpi() / DisplayMetrics::MM_PER_INCH;
        // No taller than the room above the keyboard, so that a card grown to that type keeps its buttons.
        const float aboveTheKeyboard =
            (room.Height() - cover.KeyboardHeight()) / pixelsPerUnit / container.Size().y;
        largest = std::max(largest,
                           std::min(leastTypePixels / (Card().fontSize * pixelsPerUnit), aboveTheKeyboard));
    }
    const float fitsWidth = canvas.GetRect().Size().x * SCREEN_WIDTH_USAGE / Card().designWidth;
    // A long text on a phone that is held sideways would otherwise lose its buttons.
    const float fitsHeight = room.Height() / pixelsPerUnit / container.Size().y;
    displayScale = std::min({largest, fitsWidth, fitsHeight});
    ApplyScale();
}

Rect TooltipPanel::Place(const TooltipPlacement& placement, const TooltipInfo& info,
                         const TooltipAccessor& target, bool staying) const {
    const float margin = TAP_TOOLTIP_MARGIN * canvas.ScaleFactor();
    if (const engine::RectTransform* rect = target.Target() ? engine::RectOf(*target.Target()) : nullptr) {
        const std::optional<float> rowTop = cover.PortraitRowTop(rect->Owner());
        const bool beside = staying || (PlatformManager::IsMobile() && target.OpensOnTap()) ||
                            (!rowTop && info.anchor == TooltipInfo::Anchor::BesideTarget);
        if (beside && !info.pinnedToPoint) {
            const Rect area = AreaToKeepClear(*rect, info);
            const std::vector<Rect> neighbours = info.neighbours ? info.neighbours() : std::vector<Rect>{};
            // Clear of the row of buttons and the counters too where it can be, as a card beside a title bar
            // just under them would otherwise reach over them; else clear of what stands beside its target.
            std::vector<Rect> inSight = neighbours;
            const ButtonRow* row = cover.KeyboardUp() ? nullptr : cover.ShownButtonRow();
            if (row && !rect->Owner().IsInside(row->Owner()))
                inSight.push_back(row->GetRect().WorldRect());
            if (const std::optional<Rect> items = cover.ResourceItems())
                inSight.push_back(*items);
            const Rect clear = placement.NextToTarget(area, margin, inSight);
            if (std::ranges::none_of(inSight, [&](const Rect& kept) { return kept.Overlaps(clear); }))
                return clear;
            return placement.NextToTarget(area, margin, neighbours);
        }
        if (rowTop) {
            // What the row holds up, such as the find box, stays in sight.
            const float top = std::max(*rowTop, AreaToKeepClear(*rect, info).max.y);
            return placement.Above({rect->WorldRect().Center().x, top + margin});
        }
    }

    const Vec2 pointer = GameInput::PointerScreenPosition();
    const Vec2 direction = OpeningDirection(info.anchor, pointer, qeld::ScreenSize());
    if (info.fixedPosition)
        return placement.AtCorner(*info.fixedPosition, direction, 0);
    const float gap = POINTER_OFFSET * displayScale * canvas.ScaleFactor();
    if (info.neighbours)
        return placement.AtClearCorner(pointer, direction, gap, info.neighbours());
    return placement.AtCorner(pointer, direction, gap);
}

} // namespace qeld
