#include "workspace/window/window.h"

#include "core/options/option_holder.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/layout_group.h"
#include "platform/platform_manager.h"
#include "ui/input/touch_controller.h"
#include "ui/widgets/colored_button.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/fullscreen_layer.h"
#include "workspace/window/keyboard_host.h"
#include "workspace/window/window_resize_handle.h"
#include "workspace/workspace.h"

namespace qeld {

using engine::PointerEvent;
using engine::Vec2;

Workspace* Window::GameWorkspace() const {
    return dynamic_cast<Workspace*>(workspace.Get());
}

float Window::CurrentZoom() const {
    return workspace ? workspace->ZoomFactor() : 1;
}

engine::Rect Window::HeaderWorldRect() const {
    const engine::Rect frame = GetRect().WorldRect();
    const float height = HeaderHeight() * frame.Height() / GetRect().Size().y;
    return {{frame.min.x, frame.max.y - height}, frame.max};
}

float Window::LeastHeaderWidth() const {
    // The first few letters of a name, which the header fades out where it cuts it.
    constexpr float NAME_ROOM = 64;
    const std::optional<float> buttons = HeaderButtonsWidth();
    return buttons ? std::min(minimizedSize.x, (*buttons + NAME_ROOM) * contentScale) : minimizedSize.x;
}

std::optional<float> Window::HeaderButtonsWidth() const {
    engine::RectTransform* header = titleBar ? titleBar->ParentRect() : nullptr;
    if (!header || !titleBar->attached.layout)
        return std::nullopt;
    std::optional<float>& held = heldButtonsWidths[isMinimized ? 1 : 0];
    const bool holds = headerMeasureHeld && !IsFullscreen();
    if (holds && held)
        return held;
    // The title bar asks for no room of its own in the header's row, so that its name yields first.
    const float buttons =
        engine::MeasureNow(*header, engine::X).min + titleBar->attached.layout->Sizes(engine::X).min;
    if (holds)
        held = buttons;
    return buttons;
}

void Window::HoldHeaderMeasure(bool held) {
    headerMeasureHeld = held;
    heldButtonsWidths = {};
}

HeaderMeasuresHeld::HeaderMeasuresHeld(std::span<const engine::Ref<Window>> windows)
    : windows(windows.begin(), windows.end()) {
    for (const engine::Ref<Window>& window : windows) {
        if (window)
            window->HoldHeaderMeasure(true);
    }
}

HeaderMeasuresHeld::~HeaderMeasuresHeld() {
    for (const engine::Ref<Window>& window : windows) {
        if (window)
            window->HoldHeaderMeasure(false);
    }
}

void Window::UpdateSize() {
    // Whoever changes a size that a save keeps calls this, as the header asks.
    NoteKeptChanges();
    if (IsFullscreen())
        return;
    if (isMinimized) {
        GetRect().SetSize(minimizedSize);
        return;
    }
    const bool playerChoseHeight = playerSetSize.y >= minSize.y;
    const float automatic =
        automaticHeightCap > 0 ? std::min(automaticSize.y, automaticHeightCap) : automaticSize.y;
    GetRect().SetSize({std::max(playerSetSize.x, minSize.x),
                       playerChoseHeight ? playerSetSize.y : std::max(automatic, minSize.y)});
    if (IWindowContent* content = Content())
        content->OnWindowSized();
}

void Window::RaiseMinHeight(float height) {
    if (height <= minSize.y)
        return;
    minSize.y = height;
    raisedMinHeight = height;
    UpdateSize();
}

void Window::SetMinimized(bool minimized) {
    if (!minimizable)
        return;
    // A page folded as it is read, where it opened fullscreen, never had a place as a window: the one that
    // leaving fullscreen finds it on the way is none that the player saw.
    const bool placeless = minimized && !HasAPlace();
    if (minimized)
        ExitFullscreenReleasingFocus();
    if (minimized && GameWorkspace())
        minimizedSize.x = GetRect().Size().x;
    // Open, as fullscreen leaves it, it has a place of its own.
    if (!minimized)
        foldedForRoom = unfoldsAnew = false;
    foldedByPlayer = false;

    isMinimized = minimized;
    workspace->OnWindowRectChanged(*this);
    OnMinimizeChanged.Raise(minimized);
    for (const engine::Ref<engine::Object>& part : disableOnMinimize) {
        if (part)
            part->SetActive(!minimized);
    }
    UpdateSize();
    MoveToFront();
    if (placeless)
        unfoldsAnew = true;
}

void Window::ToggleMinimize() {
    const bool foldedByTheGame = std::exchange(foldedForRoom, false);
    const bool placesAnew = (std::exchange(unfoldsAnew, false) || foldedByTheGame) && isMinimized;
    const bool unfoldsWhatThePlayerFolded = isMinimized && foldedByPlayer;
    const int chainDrawnAt = HighestDockedParent().Owner().SiblingIndex();
    NotePlacedByPlayer();
    SetMinimized(!isMinimized);
    // Code takes the room that it finds below the header where it stands now.
    if (auto* code = Content<ICodeWindowContent>(); code && !isMinimized)
        code->UpdateSize();
    // A fold that the player asked for is the player's, also where leaving fullscreen on the way found no
    // room and folded it first; such a page still takes a place of its own as it is unfolded.
    if (isMinimized)
        foldedForRoom = false;
    foldedByPlayer = isMinimized;
    Workspace* game = GameWorkspace();
    if (!game || isMinimized)
        return;
    if (placesAnew)
        PlaceUnfoldedWindow(*game, *this);
    else if (unfoldsWhatThePlayerFolded)
        KeepUnfoldedClear(*game, *this);
    else
        KeepUnfoldedInPlaceClear(*game, *this);
    if (isMinimized) {
        foldedByPlayer = unfoldsWhatThePlayerFolded;
        // A chain where it stays folded is drawn where it was among the others, its header over none of
        // theirs that lay in front of it.
        if (DockedParent() || DockedChild())
            HighestDockedParent().Owner().SetSiblingIndex(chainDrawnAt);
        SayWhyItStaysFolded(*game);
    } else if (!placesAnew) {
        // Where it opens in place, as a chain does, the headers that the game folded there since make way.
        MakeWayForWindowUnfoldedInPlace(*game, *this);
    }
}

void Window::SayWhyItStaysFolded(Workspace& game) {
    Tooltip* tooltip = game.overlays.tooltip.Get();
    auto* unfold = minimizeButton ? minimizeButton->Get<ColoredButton>() : nullptr;
    if (!tooltip || !unfold)
        return;
    unfold->SetTooltipNotice("window_no_room_to_unfold");
    tooltip->ShowTapTooltip(unfold->Owner());
}

void Window::MoveToFront() {
    HighestDockedParent().Owner().SetAsLastSibling();
}

void Window::Close() {
    if (IsFullscreen()) {
        const auto* content = Content<IFullscreenWindowContent>();
        const bool staysOpen = content && content->ExitFullscreenOnClose();
        ExitFullscreenReleasingFocus();
        if (staysOpen)
            return;
    }
    if (Window* child = DockedChild())
        child->Undock();
    workspace->RemoveWindow(*this);
    Owner().Destroy();
}

ResizeEdges Window::ResizeEdgesAt(Vec2 screenPoint) const {
    if (!resizable)
        return {};
    if (draggedEdges.Any())
        return draggedEdges;
    if (isMinimized || IsFullscreen())
        return {};
    const Vec2 local = GetRect().ToLocal(screenPoint);
    const Vec2 size = GetRect().Size();
    return {size.x - local.x < resizeMargin, size.y + local.y < resizeMargin};
}

bool Window::IsPointerOnResizeHandle() const {
    return ResizeHandle && ResizeHandle->PointerHovering() && !isMinimized;
}

void Window::BeginResize() {
    foldedForRoom = false;
    playerSetSize = GetRect().Size();
    NotePlacedByPlayer();
    workspace->ResizingWindow = this;
}

void Window::ApplyResize(Vec2 screenDelta, ResizeEdges edges) {
    const Vec2 delta = GetRect().ToLocalVector(screenDelta);
    const Vec2 size = GetRect().Size();
    if (edges.horizontalResize)
        playerSetSize.x = std::max(size.x + delta.x, minSize.x);
    if (edges.verticalResize)
        playerSetSize.y = std::max(size.y - delta.y, minSize.y);
    UpdateSize();
}

void Window::EndResize() {
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (playerSetSize[axis] <= minSize[axis])
            playerSetSize[axis] = 0;
    }
    UpdateSize();
    ReleaseResizingWindow();
}

void Window::ReleaseResizingWindow() {
    if (workspace && workspace->ResizingWindow.Get() == this)
        workspace->ResizingWindow = nullptr;
}

void Window::DockOnto(Window* other) {
    if (!other || !dockable || !other->dockable || !OptionHolder::IsEnabled("window docking", "enabled"))
        return;
    if (HangsAbove(*other)) {
        engine::LogError("Docking window '{}' onto '{}' would create a docking loop, prevented docking.",
                         windowName, other->windowName);
        return;
    }
    // A chain is the player's arrangement, which no unfolding rearranges.
    foldedForRoom = other->foldedForRoom = false;
    unfoldsAnew = other->unfoldsAnew = false;
    HangUnder(*other);
}

void Window::DockOntoInReach(Window* other) {
    // One that comes between `other` and the window docked under it takes its place in that chain as ever.
    if (!other || other->DockedChild())
        return DockOnto(other);
    const engine::Vec3 dropped = Owner().GetTransform().Position();
    Workspace* game = GameWorkspace();
    const bool droppedInReach = game && !TitleBarOutOfReach(*game, *this);
    DockOnto(other);
    // Hung behind a window drawn in front of the chain, its title bar would be lost to the finger that let it
    // go, and hung past the screen's edge or under a bar, where the player let it go in reach, it would come
    // back into reach far from there: it stays where it was dropped, in front, as one dropped where no window
    // is.
    if (game && DockedParent() == other &&
        (HiddenBehindTheFront(*game, *this) || (droppedInReach && TitleBarOutOfReach(*game, *this)))) {
        Undock();
        Owner().GetTransform().SetPosition(dropped);
    }
}

void Window::HangUnder(Window& parent) {
    Window* displaced = parent.DockedChild();
    if (displaced && displaced != this)
        displaced->HangUnder(LeastDockedChild());
    Owner().SetParent(parent.dockPosition->Owner());
    GetRect().SetAnchoredPosition(Vec2(0));
    dockedParent = &parent;
}

bool Window::HangsAbove(const Window& other) const {
    const Window* link = &other;
    while (link && link != this)
        link = link->DockedParent();
    return link != nullptr;
}

void Window::Undock() {
    if (!dockedParent)
        return;
    Owner().SetParent(workspace->container.Owner(), engine::Object::Keep::WorldValues);
    dockedParent = nullptr;
}

Window* Window::DockedChild() const {
    const bool carries = dockPosition && dockPosition->ChildCount() > 0;
    return carries ? dockPosition->ChildRect(0)->Owner().Get<Window>() : nullptr;
}

Window& Window::LeastDockedChild() {
    Window* child = DockedChild();
    return child ? child->LeastDockedChild() : *this;
}

Window& Window::HighestDockedParent() {
    // Only HangUnder links windows, and never into a loop.
    return dockedParent ? dockedParent->HighestDockedParent() : *this;
}

Window* Window::ActiveFullscreenWindow() {
    return FullscreenLayer::HostedWindow();
}

Window* Window::CoveringFullscreenWindow() {
    Window* window = ActiveFullscreenWindow();
    return window && window->Owner().IsActiveInHierarchy() ? window : nullptr;
}

int Window::CurrentKeyboardPx() {
    if (const int game = IKeyboardHost::HeightPx(); game > 0)
        return game;
    PlatformHandler* platform = PlatformManager::Handler();
    return platform ? platform->GetSoftKeyboardHeightPixels() : 0;
}

void Window::NotePlacedByPlayer() {
    placedByPlayer = true;
    NoteKeptChanges();
}

void Window::NoteKeptChanges() {
    const Kept now{playerSetSize, minimizedSize.x, raisedMinHeight, isMinimized, placedByPlayer};
    if (std::exchange(told, now) != now && workspace)
        workspace->NoteLayoutChanged();
}

void Window::OnRectMoved() {
    if (workspace)
        workspace->NoteLayoutChanged();
}

Vec2 Window::SaveAnchoredPosition() const {
    return IsFullscreen() ? fullscreen.WindowedPosition() : GetRect().AnchoredPosition();
}

Window* Window::SaveDockedParent() const {
    return IsFullscreen() ? fullscreen.WindowedDockedParent() : DockedParent();
}

void Window::OnPointerDown(PointerEvent& event) {
    if (!event.IsPrimary() || TouchController::IsPinching())
        return;
    MoveToFront();
    if (GameWorkspace() && Content<ICodeWindowContent>())
        GameWorkspace()->activeWindow = this;
    OnFocused.Raise();
}

void Window::OnPointerUp(PointerEvent& event) {
    if (!event.IsPrimary() || event.dragging || dragPointerId || TouchController::IsPinching() ||
        IsFullscreen() || !HeaderWorldRect().Contains(event.pressPosition))
        return;
    // Where the view has carried its title bar past the screen's edge, the player who takes it finds it
    // brought into reach, as after a drop there.
    if (workspace)
        workspace->OnWindowDropped(*this);
}

void Window::OnBeginDrag(PointerEvent& event) {
    if (!event.IsPrimary() || TouchController::IsPinching() || IsFullscreen() || dragPointerId)
        return;
    dragPointerId = event.pointerId;
    // Taken by its name or a button of its title bar, which keep the press to themselves, it comes to the
    // front as under a press of the bar itself.
    MoveToFront();
    foldedForRoom = unfoldsAnew = false;
    NotePlacedByPlayer();
    // A finger is too blunt for the edges; it has the handle.
    draggedEdges =
        event.kind == engine::PointerKind::Mouse ? ResizeEdgesAt(event.pressPosition) : ResizeEdges{};
    if (draggedEdges.Any()) {
        BeginResize();
    } else if (dockable) {
        Undock();
        // So that the window under the pointer can be found at the drop.
        SetBlocksRays(false);
    }
}

bool Window::OwnsDrag(const PointerEvent& event) const {
    return event.IsPrimary() && dragPointerId == event.pointerId;
}

void Window::OnDrag(PointerEvent& event) {
    if (!OwnsDrag(event) || TouchController::IsPinching() || IsFullscreen())
        return;
    engine::RectTransform& rect = GetRect();
    if (draggedEdges.Any())
        ApplyResize(event.delta, draggedEdges);
    else if (movable)
        rect.SetAnchoredPosition(rect.AnchoredPosition() + rect.ParentRect()->ToLocalVector(event.delta));
}

void Window::OnEndDrag(PointerEvent& event) {
    if (!OwnsDrag(event))
        return;
    // Where the player puts it, or as they size it, the window takes the room that it finds there.
    automaticHeightCap = 0;
    workspace->OnWindowRectChanged(*this);
    Window* onto = nullptr;
    bool ontoFoldedForRoom = false;
    bool ontoUnfoldsAnew = false;
    if (!draggedEdges.Any() && !IsFullscreen() && event.hit) {
        // A flick within one frame ends with the ray still on this chain.
        Window* target = event.hit->GetInParents<Window>();
        onto = target && !HangsAbove(*target) ? target : nullptr;
        ontoFoldedForRoom = onto && onto->foldedForRoom;
        ontoUnfoldsAnew = onto && onto->unfoldsAnew;
        DockOntoInReach(onto);
    }
    // Where it docked too, since a chain that it joined may hang it past the screen's edge.
    if (!draggedEdges.Any()) {
        const bool wasOpen = !isMinimized;
        workspace->OnWindowDropped(*this);
        // It came back into reach folded, for want of a place clear of the others' title bars.
        if (Workspace* game = GameWorkspace(); game && wasOpen && isMinimized)
            SayWhyItStaysFolded(*game);
    }
    // A chain that the drop could not keep, as one that would leave its top's title bar out of reach, leaves
    // the window that it was to hang under as the game had folded it.
    if (onto && DockedParent() != onto) {
        onto->foldedForRoom = ontoFoldedForRoom;
        onto->unfoldsAnew = ontoUnfoldsAnew;
    }
    EndResize();
    CancelDrag();
}

void Window::CancelDrag() {
    if (!std::exchange(dragPointerId, std::nullopt))
        return;
    SetBlocksRays(true);
    ReleaseResizingWindow();
    draggedEdges = {};
}

void Window::SetBlocksRays(bool blocks) {
    if (auto* group = Owner().Get<engine::CanvasGroup>())
        group->blocksRays = blocks;
}

void Window::OnCreated() {
    GetRect().watcher = this;
}

void Window::OnDestroy() {
    if (GetRect().watcher == this)
        GetRect().watcher = nullptr;
}

void Window::Start() {
    if (minimizeButton)
        minimizeButton->SetActive(minimizable);
}

void Window::OnEnable() {
    if (IsFullscreen())
        GameWorkspace()->SetEditFullscreenUIHidden(true);
}

void Window::OnDisable() {
    // Hidden along with the workspace, it stays fullscreen for when that returns.
    const bool hiddenFromAbove = Owner().IsActive() && !Owner().IsActiveInHierarchy();
    if (IsFullscreen() && hiddenFromAbove && GameWorkspace())
        GameWorkspace()->SetEditFullscreenUIHidden(false);
    else
        ExitFullscreen();
    CancelDrag();
}

void Window::Update() {
    if (IsFullscreen())
        ApplyFullscreenRect(CurrentKeyboardPx());
}

} // namespace qeld
