#include "editor/explain/code_error_display.h"

#include "core/options/option_holder.h"
#include "core/text_scan.h"
#include "editor/explain/notice_geometry.h"
#include "editor/field/code_input_field.h"
#include "editor/find/search_box.h"
#include "editor/window/code_fullscreen.h"
#include "editor/window/code_window.h"
#include "engine/canvas/events/raycast.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "platform/display_metrics.h"
#include "platform/platform_manager.h"
#include "ui/scale/ui_scale.h"
#include "workspace/errors/error_message.h"
#include "workspace/errors/error_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/window/window_resize_handle.h"
#include "workspace/workspace.h"

#include <algorithm>

namespace qeld {

using namespace engine;

namespace {

constexpr int ERROR_POPUP_TURN_FRAMES = 10;
constexpr float NOTICE_MARGIN = 12;
// Of a line's height.
constexpr float BLANK_WIDTH_SHARE = 0.45f;
// Above the bottom of a minimised window.
constexpr float MINIMIZED_ANCHOR_HEIGHT = 10;

} // namespace

void CodeErrorDisplay::OnCreated() {
    errorMessage = &ErrorMessage::Build(code.CodeInput());
    if (UsesNotice())
        errorMessage->ShowOutlineOnly();
    Keep(code.CodeInput().onSelect.Subscribe([this](const std::u16string&) { OnFocus(); }));
    Keep(code.CodeInput().onValueChanged.Subscribe([this](const std::u16string&) { CloseErrorOnChange(); }));
    Keep(code.runRequested.Subscribe([this] { ErrorPopupRunStarted(); }));
}

void CodeErrorDisplay::OnDisable() {
    noticeShownFor.reset();
    if (errorPopup)
        errorPopup->Hide();
}

bool CodeErrorDisplay::ErrorPopupClosed() const {
    return code.HasError() && noticeClosedFor == code.document.Error()->id;
}

engine::RectTransform& CodeErrorDisplay::ErrorPopupFrame() const {
    if (errorPopup && errorPopup->IsShowing())
        return errorPopup->GetRect();
    return errorMessage->GetRect();
}

bool CodeErrorDisplay::UsesNotice() const {
    return PlatformManager::UsesMobileLayout() && code.HostWindow();
}

bool CodeErrorDisplay::EditsInFullscreen() const {
    const CodeFullscreen* fullscreen = Owner().Get<CodeFullscreen>();
    return fullscreen && fullscreen->EditsInFullscreen();
}

void CodeErrorDisplay::OnFocus() {
    if (!code.CodeInput().options.readOnly && !(boxShownFor && EditsInFullscreen()))
        code.CloseError();
}

void CodeErrorDisplay::CloseErrorOnChange() {
    showsWhileFocused = false;
    revealingNotice = false;
    if (boxShownFor && (EditsInFullscreen() || code.CodeInput().IsFocused()))
        code.CloseError();
}

void CodeErrorDisplay::ErrorPopupRunStarted() {
    noticeClosedFor.reset();
    noticeShownFor.reset();
    showsWhileFocused = PlatformManager::UsesMobileLayout();
    if (showsWhileFocused) {
        boxShownFor.reset();
        errorMessage->Close();
        code.CloseError();
    }
}

void CodeErrorDisplay::LateUpdate() {
    UpdateBox();
    if (UsesNotice())
        UpdateErrorPopup();
}

void CodeErrorDisplay::UpdateBox() {
    const std::optional<CodeError>& error = code.document.Error();

    if (boxShownFor && (!error || error->id != boxShownFor)) {
        boxShownFor.reset();
        errorMessage->Close();
    }
    const bool waits = !boxShownFor && code.CodeInput().IsFocused() && !showsWhileFocused;
    if (code.CodeInput().IsFocused())
        typedSinceReveal = true;
    if (!error || waits)
        return;
    if (!std::exchange(boxShownFor, error->id))
        Reveal();
    PlaceBox();
}

void CodeErrorDisplay::Reveal() {
    errorMessage->ShowError(code.document.Error()->message);
    const int start = std::min(code.document.Error()->span.start, LengthOf(code.Text()));
    revealsQuietly = std::exchange(typedSinceReveal, false) && !code.document.Error()->fromRun;
    if (!code.IsMinimized()) {
        code.View().ScrollToStringPosition(start, false);
        revealingNotice = true;
    }
    if (!code.HostWindow() || code.IsEditFullscreen() || !OptionHolder::IsEnabled("focus errors", "enabled"))
        return;
    // A parse error shows as the player stops typing, in code that they were just reading at this zoom.
    const bool fromRun = code.document.Error()->fromRun;
    if (code.IsMinimized())
        code.workspace.view.MoveCameraTo(*code.HostWindow());
    else if (const std::optional<float> zoom = fromRun ? ReadableZoom() : std::nullopt)
        code.ZoomCameraToCharacter(start, *zoom);
    else
        code.MoveCameraToCharacter(start);
}

// On a phone or tablet, the zoom at which the code would be tall enough to read, when it is not.
std::optional<float> CodeErrorDisplay::ReadableZoom() const {
    constexpr float READABLE_MM = 2;
    if (!PlatformManager::UsesMobileLayout())
        return std::nullopt;
    engine::Label& text = code.View().CodeText();
    const float mm =
        text.FontSize() * text.GetRect().WorldScale().y / UIScale::Dpi() * DisplayMetrics::MM_PER_INCH;
    if (!(mm > 0) || mm >= READABLE_MM)
        return std::nullopt;
    return code.workspace.view.ZoomFactor() * READABLE_MM / mm;
}

void CodeErrorDisplay::PlaceBox() {
    const bool minimized = code.IsMinimized();
    // A lone outline is cut off with the code; a box lies over the whole window.
    Object& box = boxStage ? *boxStage : Owner();
    Object& parent = minimized || !UsesNotice() ? box : code.CodeInput().Owner();
    if (errorMessage->Owner().Parent() != &parent)
        errorMessage->Owner().SetParent(parent);
    const bool mobile = PlatformManager::UsesMobileLayout();
    errorMessage->SetOutlineHidden(minimized && mobile);

    ErrorMessage::Anchors anchors{.span = SpanOnScreen(), .unit = code.View().GetRect().WorldScale().y};
    anchors.clampToScreen = code.IsEditFullscreen();
    if (!minimized && (!mobile || anchors.clampToScreen))
        anchors.visibleArea = code.View().Viewport().WorldRect();
    if (boxStage)
        anchors.sideways = engine::RectOf(*boxStage)->WorldRect();
    anchors.cover = FindBoxStanding();
    errorMessage->UpdatePosition(anchors);
}

// Of a span over several lines, the first.
Rect CodeErrorDisplay::SpanOnScreen() const {
    if (code.IsMinimized()) {
        const Rect frame = GetRect().LocalRect();
        return Rect::FromSize(GetRect().ToWorld({frame.Center().x, frame.min.y + MINIMIZED_ANCHOR_HEIGHT}),
                              Vec2(0));
    }
    const TextSpan span = code.document.Error()->span.ClampedTo(code.Text());
    const int last = std::max(std::min(span.End(), LineEnd(code.Text(), span.start)) - 1, span.start);
    const Rect first = code.View().CharacterScreenRect(span.start).value_or(Rect{});
    Rect covered = first.Union(code.View().CharacterScreenRect(last).value_or(first));
    // Something missing at a line's end is marked as a blank there.
    covered.max.x = std::max(covered.max.x, covered.min.x + covered.Height() * BLANK_WIDTH_SHARE);
    return covered;
}

void CodeErrorDisplay::UpdateErrorPopup() {
    if (boxShownFor && !errorPopup)
        CreateErrorPopup();
    if (!errorPopup)
        return;
    TrackScreenTurn();
    if (!boxShownFor) {
        noticeShownFor.reset();
        errorPopup->Remove();
        return errorPopup->Place(lastTarget);
    }
    if (std::exchange(noticeShownFor, boxShownFor) != boxShownFor && !ErrorPopupClosed())
        errorPopup->Show(errorMessage->ShownMessage());
    if (!errorPopup->IsShowing())
        return;

    const bool inView = code.IsEditFullscreen();
    StandNotice(inView);
    if (code.IsMinimized())
        lastTarget.lineInView = false;
    else
        lastTarget = ErrorPopupTarget(inView);
    errorPopup->Place(lastTarget);
    if (revealingNotice && errorPopup->Bounds()) {
        revealingNotice = false;
        // The mistake of a line that the player has just typed shows where they are reading; one that was
        // there before, as after a restart, is brought into sight.
        if (inView)
            RevealNoticeInView();
        else if (!revealsQuietly)
            revealingNotice = !BringNoticeOnScreen();
    }
    KeepNoticeClearOfCovers(inView);
}

std::optional<Rect> CodeErrorDisplay::FindBoxStanding() const {
    const SearchBox* findBox = SearchBox::Of(code.workspace);
    if (!findBox || !findBox->IsOpen())
        return std::nullopt;
    return findBox->GetRect().WorldRect();
}

// What may stand over a notice beside its window: the running program's bar, an open find box and the game's
// keyboard while it is up.
CodeErrorDisplay::NoticeCovers CodeErrorDisplay::CoversNow() const {
    std::optional<Rect> keyboard;
    if (const float height = code.workspace.hudCover.KeyboardHeight(); height > 0)
        keyboard = Rect::FromSize(Vec2(0), {static_cast<float>(Device::Inst()->ScreenSize().x), height});
    // The keyboard first: the find box stands on it.
    return {keyboard, FindBoxStanding(), code.workspace.hudCover.ExecutionBarStanding()};
}

// A find box or keyboard that opens or moves (as the find box does when the keyboard goes down) after the
// notice was placed may stand over its text: then the notice moves out from under it. A notice elsewhere, or
// one that the player has since panned under them, stays where it is.
void CodeErrorDisplay::KeepNoticeClearOfCovers(bool inView) {
    const NoticeCovers covers = CoversNow();
    if (std::exchange(lastCovers, covers) == covers || inView)
        return;
    const std::optional<Rect> notice = errorPopup->Bounds();
    if (notice && std::ranges::any_of(covers, [&](const std::optional<Rect>& cover) {
            return cover && notice->Overlaps(*cover);
        }))
        BringNoticeOnScreen();
}

void CodeErrorDisplay::CreateErrorPopup() {
    errorPopup =
        ErrorPopup::Build(code.CodeInput(), code.FileName() + " Error Popup", code.View().Scroller().Owner());
    Keep(errorPopup->Closed.Subscribe([this] { noticeClosedFor = boxShownFor; }));
    Keep(errorPopup->Tapped.Subscribe([this] { ErrorPopupTapped(); }));
}

void CodeErrorDisplay::TrackScreenTurn() {
    const Vec2i size = Device::Inst()->ScreenSize();
    if (lastScreenSize != size && lastScreenSize != Vec2i(0))
        turningUntilFrame = Time::FrameCount() + ERROR_POPUP_TURN_FRAMES;
    lastScreenSize = size;
    errorPopup->turning = Time::FrameCount() <= turningUntilFrame;
}

// Inside the view it scrolls and is cut off with the code; else it lies over the window and may hang out of
// it.
void CodeErrorDisplay::StandNotice(bool inView) {
    Object& notice = errorPopup->Owner();
    Object& parent = inView ? code.CodeInput().Owner() : Owner();
    if (notice.Parent() != &parent || notice.SiblingIndex() != parent.ChildCount() - 1)
        notice.SetParent(parent);
}

ErrorPopup::Target CodeErrorDisplay::ErrorPopupTarget(bool inView) const {
    const RectTransform& field = code.CodeInput().GetRect();
    ErrorPopup::Target target{.line = errorMessage->OutlineWorldRect(),
                              .room = field.WorldRect(),
                              .view = code.View().Viewport().WorldRect(),
                              .unit = code.View().GetRect().WorldScale().y,
                              .inView = inView};
    const float middle = target.line.Center().y;
    target.lineInView = inView || (middle >= target.view.min.y && middle <= target.view.max.y &&
                                   errorMessage->OutlineShows());

    const float margin = NOTICE_MARGIN * target.unit;
    const WindowResizeHandle* grip = code.HostWindow()->ResizeHandle;
    if (!inView) {
        const RectTransform& space = code.workspace.container;
        const Rect screen = RoomInView(code.workspace);
        const float keyboard = code.workspace.hudCover.KeyboardHeight();
        const float bottom = std::max(space.ToWorld(screen.min).y, keyboard);
        target.tallest = std::max(space.ToWorld(screen.max).y - bottom - 2 * margin, 0.0f);
    }
    if (inView)
        target.view = ViewAroundLine(target.view.Moved({field.AnchoredPosition().x * target.unit, 0}),
                                     target.line, margin);
    else if (grip && grip->IsActiveAndEnabled())
        target.view.max.x = std::min(target.view.max.x, grip->IconRestingWorldRect().min.x + margin);
    return target;
}

void CodeErrorDisplay::RevealNoticeInView() {
    const float rise = ScrollToRevealNotice(*errorPopup->Bounds(), lastTarget.line, lastTarget.view,
                                            NOTICE_MARGIN * lastTarget.unit);
    code.View().ScrollBy({0, -rise / lastTarget.unit});
}

// Under a window near the edge of the screen, or behind what covers it, the notice would hang out of sight:
// then it comes to the middle of the part of the screen that they and the fixed controls leave uncovered,
// together with its line and its window's title bar where they fit there, so that the camera does not push
// them under the resource strip.
// While a framing holds the camera, as the farm's does just after Play, it waits and says so.
bool CodeErrorDisplay::BringNoticeOnScreen() {
    const RectTransform& space = code.workspace.container;
    const Rect inView = RoomInView(code.workspace);
    Rect room{space.ToWorld(inView.min), space.ToWorld(inView.max)};
    const Rect notice = *errorPopup->Bounds();
    const NoticeCovers covers = CoversNow();
    const bool covered = std::ranges::any_of(
        covers, [&](const std::optional<Rect>& cover) { return cover && cover->Overlaps(notice); });
    if (!covered && room.Contains(notice.min) && room.Contains(notice.max))
        return true;
    if (!OptionHolder::IsEnabled("focus errors", "enabled"))
        return true;
    if (code.workspace.view.AutoCameraMoveSuppressed())
        return false;
    Rect seen = notice.Union(code.HostWindow()->HeaderWorldRect());
    if (errorMessage->OutlineShows())
        seen = seen.Union(errorMessage->OutlineWorldRect());
    for (const std::optional<Rect>& cover : covers)
        if (cover && cover->Overlaps(room))
            room = ErrorPopupPlacement::RoomBeside(room, *cover, notice.Size());
    code.workspace.view.CenterCameraOn(
        *code.HostWindow(),
        [notice = errorPopup]() -> std::optional<Vec2> {
            const std::optional<Rect> bounds = notice ? notice->Bounds() : std::nullopt;
            return bounds ? std::optional(bounds->Center()) : std::nullopt;
        },
        notice.Center() + ShiftIntoSight(seen, notice, room));
    return true;
}

void CodeErrorDisplay::ErrorPopupTapped() {
    CodeInputField& field = code.CodeInput();
    if (!code.HasError() || code.IsEditFullscreen() || field.IsFocused() || !EditsInFullscreen())
        return;
    const Object* atTheError = Raycast(errorMessage->OutlineWorldRect().Center());
    if (!atTheError || !atTheError->IsInside(Owner()))
        return;
    const int start = code.document.Error()->span.start;
    field.StartEditing();
    field.SetStringPosition(start);
}

} // namespace qeld
