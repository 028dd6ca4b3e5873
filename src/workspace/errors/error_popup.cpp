/*
 * Builds the notice and runs it frame by frame. Show sets the text and restarts the animation
 * unseen; Place then advances the motion, measures the text, asks ErrorPopupLayout for a
 * rectangle, and passes it through HoldSide to Draw. Layout works in screen pixels and the widgets
 * in the notice's own units, with ErrorPopupLayout::Scale between them. A press on the close
 * button is tracked by pointer id in closePress from press to lift, and drags are passed on to the
 * code's scroll.
 */
#include "workspace/errors/error_popup.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/scene/time.h"
#include "ui/input/touch_controller.h"
#include "ui/sound/ui_sounds.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/action_bar_button.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;
using ErrorPopupLayout::HEADER_HEIGHT;
using ErrorPopupLayout::Placed;
using ErrorPopupLayout::Side;
using ErrorPopupLayout::TIP_REACH;

namespace {

constexpr float TITLE_PADDING = 14;
constexpr float BUTTON_WIDTH = 42;
constexpr float ICON_SIZE = 24;
constexpr float BORDER = 4;
constexpr float CORNER = 10;
constexpr float MESSAGE_PADDING = 12;
// As the code window gives it to the notice.
constexpr float MESSAGE_SIZE = 20;
// Added to the measured line so that it does not wrap at its exact width, and also the overflow
// that still counts as fitting.
constexpr float LINE_SLACK = 1;
// In the notice's units, 36. At that height nothing is left for the body, and Draw switches the
// scroll view off.
constexpr float SHORTEST = HEADER_HEIGHT * 0.9f;
constexpr float DIVIDER_SHARE = 0.56f;
constexpr float WASH_ALPHA = 0.18f;

Color FrameColor(const ColorTheme& theme) {
    return theme.code.errorBorder;
}

// The body's colour, which every theme sets off against the frame's.
Color InkColor(const ColorTheme& theme) {
    return theme.code.errorBackground;
}

Color WashColor(const ColorTheme& theme) {
    return InkColor(theme).WithAlpha(WASH_ALPHA);
}

// Scales a rectangle that fills its parent about a point of that parent.
void ScaleAbout(RectTransform& rect, Vec2 point, float scale) {
    // The offset keeps the point still: at a scale of 0.6 a point at 100 lands on 60, and the
    // shift of 40 brings it back.
    rect.SetLocalScale({scale, scale, 1});
    rect.SetAnchoredPosition(point * (1 - scale));
}

} // namespace

ErrorPopup& ErrorPopup::Build(engine::Node parent, std::string name, Object& codeScroll) {
    return parent.Child(std::move(name)).Active(false).IgnoreLayout().Add<ErrorPopup>(codeScroll);
}

// Presence and Press are nested so that two scalings can run at once, one about the tip's end and
// one about the close button. The tip's pivot sits a third of the way up its 1.5 TIP_REACH height,
// which leaves exactly TIP_REACH outside the frame, as PointTip assumes.
void ErrorPopup::OnCreated() {
    group = &Owner().Add<CanvasGroup>();
    presence = &engine::Node(*this).Child("Presence").Stretch().GetRect();
    const engine::Node shape = engine::Node(*presence).Child("Press").Stretch();
    press = &shape.GetRect();
    AddCard(shape, FrameColor, CORNER);
    // Its base lies inside the frame, so no seam shows.
    const engine::Node tipNode =
        shape.Child("Tip").Size({3 * TIP_REACH, 1.5f * TIP_REACH}).Pivot({0.5f, 1 / 3.0f});
    tipNode.AddImage("Sprites/Triangle");
    tipNode.Add<ThemedGraphic>(FrameColor);
    tip = &tipNode.GetRect();
    BuildHeader(shape);
    BuildBody(shape);
}

void ErrorPopup::BuildHeader(engine::Node shape) {
    const engine::Node header = shape.Child("Header").Top(HEADER_HEIGHT);
    title = &AddLabel(header.Child("Title").Stretch(), ERROR_POPUP_TITLE_KEY,
                      {.size = style::NOTE.size, .bold = true}, InkColor, TextAlignment::Center);
    const engine::Node close = header.Child("CloseNotice").Right(BUTTON_WIDTH).CatchRays();
    closeWash = &AddPanel(close.Child("Wash").Stretch(BORDER).Active(false), WashColor, CORNER - BORDER);
    // The notice follows the button's presses, so that a finger that slides off it closes nothing.
    closeButton = &close.Add<ActionBarButton>();
    closeButton->targetGraphic = closeWash;
    closeButton->pressFollowedByGroup = true;
    closeSubscriptions.push_back(
        closeButton->groupPressDown.Subscribe([this](PointerEvent& event) { OnClosePressDown(event); }));
    closeSubscriptions.push_back(
        closeButton->groupPressUp.Subscribe([this](PointerEvent& event) { OnClosePressUp(event); }));
    closeSubscriptions.push_back(closeButton->onPress.Subscribe([this] {
        // The fade starts before the event is raised, so listeners find the notice already
        // closing.
        Remove();
        Closed.Raise();
    }));
    AddIcon(close.Child("Icon").Size(Vec2(ICON_SIZE)), Icon::Close, InkColor);
    const engine::Node divider =
        close.Child("Divider").At(Anchor::MiddleLeft, Vec2(0), {1, HEADER_HEIGHT * DIVIDER_SHARE});
    divider.AddFill(Color::WHITE);
    divider.Add<ThemedGraphic>(WashColor);
}

void ErrorPopup::BuildBody(engine::Node shape) {
    const engine::Node body = shape.Child("Body").Stretch({BORDER, BORDER, BORDER, HEADER_HEIGHT});
    AddPanel(body, InkColor, CORNER - BORDER);
    scroll = &body.AddScrollView(false, true);
    message = &AddPlainLabel(
        engine::Node(*scroll->Content()).Child("Message").Stretch(MESSAGE_PADDING), {.size = MESSAGE_SIZE},
        [](const ColorTheme& theme) { return theme.code.errorMessage; }, TextAlignment::TopLeft);
}

void ErrorPopup::Show(std::u16string_view text) {
    // Comes before the early return, so that repeating the same message still cancels a fade while
    // its scroll position and place stay as they are.
    motion.KeepShowing();
    if (IsShowing() && text == message->Text())
        return;
    Owner().SetActive(true);
    message->SetText(text);
    motion = {};
    held.reset();
    switching = false;
    scroll->SetContentPosition(Vec2(0));
    // The new text has no place yet, so it stays invisible until Place has run.
    group->SetAlpha(0);
}

std::optional<Rect> ErrorPopup::Bounds() const {
    return IsShowing() && group->Alpha() > 0 ? std::optional(GetRect().WorldRect()) : std::nullopt;
}

float ErrorPopup::HeightAt(float width) const {
    // In the notice's units: a width of 300 leaves 300 - 32 = 268 for the text, and a text 50 high
    // there makes 40 + 50 + 24 + 4 = 118. The floor of 1 keeps the text width positive.
    const float textWidth = std::max(width - 2 * (MESSAGE_PADDING + BORDER), 1.0f);
    return HEADER_HEIGHT + message->PreferredHeight(textWidth) + 2 * MESSAGE_PADDING + BORDER;
}

void ErrorPopup::Place(const Target& target) {
    if (!IsShowing())
        return;
    FollowClosePress();
    // A pending change of side counts as not appearing, which shrinks the notice on its old side.
    // While the screen turns, the motion keeps the direction it had.
    if (!turning)
        motion.SetAppearing(target.lineInView && !switching);
    motion.Tick(Time::UnscaledDeltaTime());
    if (motion.HasFaded())
        return Hide();
    group->SetAlpha(motion.Alpha());
    group->blocksRays = !motion.IsAway() && !motion.Closing();
    // Once it has shrunk away, the old side is forgotten, so the next frame can grow it on the new
    // one. A unit of zero must stop here too, because the scale is a divisor below.
    if (motion.IsAway() || target.unit <= 0) {
        held.reset();
        switching = false;
        return;
    }

    const float scale = ErrorPopupLayout::Scale(target.unit);
    const float oneLineWidth = message->PreferredWidth() + LINE_SLACK + 2 * (MESSAGE_PADDING + BORDER);
    // The title is centred, so the button's width is reserved on both sides: a title 100 wide
    // needs 212.
    const float headerWidth = title->PreferredWidth() + 2 * (TITLE_PADDING + BUTTON_WIDTH);
    ErrorPopupLayout::Wanted wanted =
        ErrorPopupLayout::Widths(target, oneLineWidth * scale, headerWidth * scale);
    // Layout asks in pixels, while the text is measured in the notice's units. The lambda refers
    // to locals, so it must not outlive this call.
    wanted.heightAt = [&](float width) { return HeightAt(width / scale) * scale; };
    Draw(HoldSide(ErrorPopupLayout::Place(target, wanted), target), target);
}

// To change sides it first shrinks away on the old one.
Placed ErrorPopup::HoldSide(const Placed& wanted, const Target& target) {
    // The exchange stands first so that inView is updated whatever the other conditions are. A
    // fresh placement may take a new side at once.
    const bool fresh = std::exchange(inView, target.inView) != target.inView || !held || turning;
    switching = !fresh && wanted.side != held->side;
    // Stored relative to the line, so that during a switch the old rectangle still follows the
    // code as it scrolls.
    if (!switching)
        held = Placed{wanted.rect.Moved(-target.line.min), wanted.side};
    return {held->rect.Moved(target.line.min), held->side};
}

void ErrorPopup::Draw(const Placed& placed, const Target& target) {
    const float scale = ErrorPopupLayout::Scale(target.unit);
    Rect rect = placed.rect;
    // Only the lower edge moves, so the top stays where layout put it.
    rect.min.y = std::min(rect.min.y, rect.max.y - SHORTEST * scale);
    // Must come before the rest, which reads the notice's new size and local coordinates.
    GetRect().PlaceOnScreen(rect, scale);
    ScaleAbout(*presence, PointTip(placed.side, GetRect().ToLocal(target.line.Center())),
               motion.PresenceScale());
    ScaleAbout(*press, GetRect().LocalRect().max - Vec2(BUTTON_WIDTH, HEADER_HEIGHT) / 2.0f,
               motion.PressScale());

    const Vec2 size = GetRect().Size();
    const float content = HeightAt(size.x) - HEADER_HEIGHT - BORDER;
    const float room = size.y - HEADER_HEIGHT - BORDER;
    scroll->Owner().SetActive(room > 0);
    scroll->Content()->SetSize(Y, content);
    // While the message fits, drags on it go to the code.
    scroll->SetEnabled(room + LINE_SLACK < content);
    // Otherwise a message that was scrolled and now fits would stay shifted with no way to drag it
    // back.
    if (!scroll->IsEnabled())
        scroll->SetContentPosition(Vec2(0));
}

// Answers where the tip ends.
Vec2 ErrorPopup::PointTip(Side side, Vec2 lineCenter) {
    struct Pointing {
        Vec2 direction;
        float degrees;
    };
    // By Side.
    static constexpr Pointing POINTINGS[] = {{{0, 1}, 0}, {{0, -1}, 180}, {{-1, 0}, 90}, {{1, 0}, -90}};
    // Side's value is the index, so the table must keep the enum's order.
    const auto [direction, degrees] = POINTINGS[static_cast<int>(side)];
    const Vec2 half = GetRect().Size() / 2.0f;
    // How far the tip may slide from the middle of an edge without reaching a rounded corner; zero
    // on a very small notice.
    const Vec2 straight = glm::max(half - (CORNER + TIP_REACH), 0.0f);
    // Along the direction the tip sits on the edge, and across it follows the line. For a notice
    // of 300 by 120 below a line centred at x 200, the base is held at x 132.9, y 60, and the tip
    // ends at y 67.1.
    const Vec2 base =
        direction * half + (1.0f - glm::abs(direction)) * glm::clamp(lineCenter, -straight, straight);
    tip->SetAnchoredPosition(base);
    tip->SetLocalRotation(FromEuler({0, 0, degrees}));
    return base + direction * TIP_REACH;
}

// Where the button rests, however a press has shrunk it, while the notice takes presses at all.
bool ErrorPopup::IsOnClose(Vec2 screenPoint) const {
    if ((group && !group->blocksRays) || !closeButton || !closeButton->IsActiveAndEnabled())
        return false;
    const Vec2 corner = GetRect().LocalRect().max;
    return Rect{corner - Vec2(BUTTON_WIDTH, HEADER_HEIGHT), corner}.Contains(GetRect().ToLocal(screenPoint));
}

void ErrorPopup::ShowCloseLit(bool lit) {
    closeWash->Owner().SetActive(lit);
    if (const ThemePtr theme = ThemeManager::Theme())
        closeButton->SetColors(WashColor(*theme), WashColor(*theme));
    closeButton->ShowPressed(lit);
}

void ErrorPopup::OnClosePressDown(PointerEvent& event) {
    // A second finger cannot take over a press in progress.
    if (closePress)
        return;
    closePress = event.pointerId;
    UISounds::Press();
    motion.PressDown();
    ShowCloseLit(IsOnClose(event.position));
}

// Every frame while it shows: the button looks pressed exactly while the finger is over it.
void ErrorPopup::FollowClosePress() {
    if (!closePress)
        return;
    const PointerEvent* press = engine::EventSystem::Inst()->FindPointer(*closePress);
    // The pointer is gone or no longer held, so the press ends without firing.
    if (!press || !press->held)
        return EndClosePress();
    ShowCloseLit(IsOnClose(press->position));
}

void ErrorPopup::OnClosePressUp(PointerEvent& event) {
    // An empty closePress equals no id, so a lift after a drag has ended the press does nothing.
    if (event.pointerId != closePress)
        return;
    const bool fires = !event.dragging && !motion.Closing() && IsOnClose(event.position);
    EndClosePress();
    // Fired last, when the press state is already cleared for whatever the handlers do.
    if (fires)
        closeButton->Fire();
}

void ErrorPopup::EndClosePress() {
    motion.PressUp();
    closePress.reset();
    ShowCloseLit(false);
}

// Presses on the notice stop here, so that they do not reach what lies beneath.
void ErrorPopup::OnPointerDown(PointerEvent&) {}

void ErrorPopup::OnPointerUp(PointerEvent&) {}

void ErrorPopup::OnPointerClick(PointerEvent& event) {
    if (event.dragging || TouchController::IsPinching() || motion.Closing())
        return;
    Tapped.Raise();
}

void ErrorPopup::OnPointerMove(PointerEvent& event) {
    if (closePress)
        return;
    // Only a mouse lights the button by hovering, and the sound plays just on the change from
    // unlit to lit. During a press FollowClosePress decides the light instead.
    const bool lit = event.kind == PointerKind::Mouse && IsOnClose(event.position);
    if (lit && !closeWash->Owner().IsActive())
        UISounds::Hover();
    ShowCloseLit(lit);
}

void ErrorPopup::OnPointerExit(PointerEvent&) {
    if (!closePress)
        ShowCloseLit(false);
}

void ErrorPopup::OnPotentialDrag(PointerEvent& event) {
    Send(codeScroll.Get(), &IDragHandler::OnPotentialDrag, event);
}

void ErrorPopup::OnBeginDrag(PointerEvent& event) {
    // A drag that starts on the button gives up the press and scrolls the code instead.
    if (event.pointerId == closePress)
        EndClosePress();
    Send(codeScroll.Get(), &IDragHandler::OnBeginDrag, event);
}

void ErrorPopup::OnDrag(PointerEvent& event) {
    Send(codeScroll.Get(), &IDragHandler::OnDrag, event);
}

void ErrorPopup::OnEndDrag(PointerEvent& event) {
    Send(codeScroll.Get(), &IDragHandler::OnEndDrag, event);
}

} // namespace qeld
