/*
 * Shows an error as an outline around a span of code and a box with the message below it.
 * ShowError sets the text and switches the message on, and UpdatePosition places both parts from
 * the anchors it is given. The box's height is measured from the current text, so new text needs
 * another UpdatePosition. The box is held either inside the whole screen or only sideways, and it
 * can be hidden while the outline stays.
 */
#include "workspace/errors/error_message.h"

#include "engine/canvas/canvas.h"
#include "engine/device/device.h"
#include "ui/sound/ui_sounds.h"
#include "ui/widgets/templates.h"
#include "workspace/errors/error_placement.h"
#include "workspace/errors/error_popup.h"
#include "workspace/window/window.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float CODE_BOX_MARGIN = 3;
constexpr float OUTLINE_CORNER = 8;
constexpr float BOX_WIDTH = 440;
constexpr float BOX_GAP = 6;
constexpr float BOX_BORDER = 2;
// How far the box starts left of the span.
constexpr float BOX_LEAD = 20;
constexpr float TITLE_HEIGHT = 32;
// The top inset of 42 holds 10 units of margin and the title's strip, so the message starts below
// the title.
constexpr Edges TEXT_INSETS{.left = 16, .bottom = 14, .right = 16, .top = 10 + TITLE_HEIGHT};
constexpr float SCREEN_PADDING = 10;

Color BorderColor(const ColorTheme& theme) {
    return theme.code.errorBorder;
}

} // namespace

ErrorMessage& ErrorMessage::Build(engine::Node parent) {
    // Starts inactive, and ShowError activates it. It ignores layout, so it takes no room among
    // the parent's children.
    return parent.Child("ErrorMessage").Active(false).Stretch().IgnoreLayout().Add<ErrorMessage>();
}

void ErrorMessage::OnCreated() {
    codeBorder = &AddOutline(engine::Node(*this).Child("CodeBorder"), BorderColor, OUTLINE_CORNER);
    const engine::Node body = engine::Node(*this).Child("Box");
    box = &body.GetRect();
    // The card is filled with the border colour, and the inner panel covers all but 2 units at its
    // edge. That rim is the border. The inner corner of 14 - 2 = 12 keeps both curves parallel.
    AddCard(body, BorderColor, style::CORNER);
    AddPanel(
        body.Child("Inner").Stretch(BOX_BORDER),
        [](const ColorTheme& theme) { return theme.code.errorBackground; }, style::CORNER - BOX_BORDER);
    const Edges titleInsets{
        .left = TEXT_INSETS.left, .right = TEXT_INSETS.right, .top = TEXT_INSETS.top - TITLE_HEIGHT};
    AddLabel(body.Child("Title").Top(TITLE_HEIGHT, titleInsets), ERROR_POPUP_TITLE_KEY,
             {.size = style::BODY.size, .bold = true},
             [](const ColorTheme& theme) { return theme.code.errorTitle; });
    errorText = &AddPlainLabel(
        body.Child("Message").Stretch(TEXT_INSETS), style::BODY,
        [](const ColorTheme& theme) { return theme.code.errorMessage; }, TextAlignment::TopLeft);
    // The box may hang out of the code's view.
    for (Graphic* graphic : body.GetObject().GetAllInChildren<Graphic>())
        graphic->SetMaskable(false);
}

void ErrorMessage::ShowError(std::u16string_view message) {
    errorText->SetText(message);
    // Tested before the activation below, so the sound plays when the message appears but not when
    // its text changes while it shows.
    if (!IsShowing())
        UISounds::Play(SoundEffectType::CodeError);
    Owner().SetActive(true);
}

const std::u16string& ErrorMessage::ShownMessage() const {
    return errorText->Text();
}

void ErrorMessage::UpdatePosition(const Anchors& anchors) {
    // The unit turns canvas units into screen pixels: at 2 pixels per unit the margin of 3 becomes
    // 6.
    Rect outline = anchors.span.Expanded(CODE_BOX_MARGIN * anchors.unit);
    if (anchors.visibleArea && !anchors.clampToScreen) {
        const Vec2 center = outline.Center();
        // Moves the outline just far enough to bring its centre into the visible area, without
        // resizing it. A centre at x = 120 in an area that ends at 100 moves by -20.
        outline = outline.Moved(
            glm::max(glm::min(center, anchors.visibleArea->max), anchors.visibleArea->min) - center);
    }
    codeBorder->GetRect().PlaceOnScreen(outline, anchors.unit);
    if (outlineOnly)
        return;

    const Vec2 insets = TEXT_INSETS.Total();
    const float width =
        anchors.sideways ? std::min(BOX_WIDTH, anchors.sideways->Width() / anchors.unit) : BOX_WIDTH;
    // Worked out in canvas units and scaled last. At the full width of 440 the text wraps at 440 -
    // 32 = 408, and its height grows by 42 + 14 = 56.
    const Vec2 size = Vec2(width, errorText->PreferredHeight(width - insets.x) + insets.y) * anchors.unit;
    // Y points up and min is the lower left corner, so the box's own height is subtracted too.
    // With a unit of 1, an outline bottom at 300 and a height of 100, the box spans 194 to 294.
    std::optional<Rect> body =
        Rect::FromSize(outline.min - Vec2(BOX_LEAD, BOX_GAP) * anchors.unit - Vec2(0, size.y), size);
    if (anchors.clampToScreen)
        body = HeldOnScreen(*body, outline, anchors);
    else
        body = HeldInsideSideways(*body, anchors.sideways);
    box->Owner().SetActive(body.has_value());
    if (body)
        box->PlaceOnScreen(*body, anchors.unit);
}

std::optional<Rect> ErrorMessage::HeldOnScreen(Rect body, const Rect& outline, const Anchors& anchors) const {
    if (anchors.visibleArea) {
        // The cover takes away room only if it overlaps the box horizontally.
        const bool covered =
            anchors.cover && anchors.cover->max.x > body.min.x && anchors.cover->min.x < body.max.x;
        const Rect room = covered ? ErrorPopupPlacement::Uncovered(*anchors.visibleArea, *anchors.cover)
                                  : *anchors.visibleArea;
        const std::optional<float> shift = ErrorPopupPlacement::Place(outline, body, room);
        // No shift means no place for the box, and UpdatePosition then hides it but keeps the
        // outline.
        if (!shift)
            return std::nullopt;
        body = body.Moved({0, *shift});
    }
    const Rect screen = ScreenRoom();
    // The upper limit is applied last, so a box too large for the screen keeps its top and right
    // edges in sight and overflows at the bottom and left.
    return Rect::FromSize(glm::min(glm::max(body.min, screen.min), screen.max - body.Size()), body.Size());
}

Rect ErrorMessage::HeldInsideSideways(Rect body, const std::optional<Rect>& sideways) const {
    Rect screen = ScreenRoom();
    if (sideways) {
        screen.min.x = std::max(screen.min.x, sideways->min.x);
        screen.max.x = std::min(screen.max.x, sideways->max.x);
    }
    // Only x is limited, so the box keeps its height relative to the code. If it is too wide, its
    // right edge wins.
    const float left = std::min(std::max(body.min.x, screen.min.x), screen.max.x - body.Width());
    return body.Moved({left - body.min.x, 0});
}

Rect ErrorMessage::ScreenRoom() const {
    const Canvas* canvas = GetRect().RootCanvas();
    const float padding = SCREEN_PADDING * (canvas ? canvas->ScaleFactor() : 1);
    Rect screen = Device::Inst()->SafeArea().Expanded(-padding);
    // The bottom takes the larger of two margins, not their sum. With a safe area starting at 34
    // and a padding of 10, it is 34 without a keyboard and 310 above one of 300 pixels.
    screen.min.y =
        std::max(screen.min.y - padding, padding + static_cast<float>(Window::CurrentKeyboardPx()));
    return screen;
}

void ErrorMessage::ShowOutlineOnly() {
    // The flag makes UpdatePosition return early; otherwise its next call could switch the box on
    // again.
    outlineOnly = true;
    box->Owner().SetActive(false);
}

void ErrorMessage::SetOutlineHidden(bool hidden) {
    codeBorder->Owner().SetActive(!hidden);
}

std::optional<Rect> ErrorMessage::BoxBounds() const {
    // Checks the whole hierarchy, so there are no bounds either when the message itself is
    // inactive.
    return box->Owner().IsActiveInHierarchy() ? std::optional(box->WorldRect()) : std::nullopt;
}

bool ErrorMessage::OutlineShows() const {
    return codeBorder->IsActiveAndEnabled();
}

Rect ErrorMessage::OutlineWorldRect() const {
    return codeBorder->GetRect().WorldRect();
}

Rect ErrorMessage::BoxWorldRect() const {
    return box->WorldRect();
}

} // namespace qeld
