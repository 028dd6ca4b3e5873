#include "workspace/workspace.h"

#include "core/file_names.h"
#include "core/options/option_holder.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout/layout.h"
#include "platform/platform_manager.h"
#include "sim/achievements.h"
#include "sim/runners/main_sim.h"
#include "ui/input/game_input.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/container_scaler.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/floating_code_edit.h"
#include "workspace/window/floating_window_log.h"
#include "workspace/window/window_content.h"
#include "workspace/window/window_face.h"

namespace qeld {

using engine::Vec2;

namespace {

// The top left corner of a new window, from the centre of the view. Code opens below the centre, where
// it leaves a framed farm in sight.
constexpr Vec2 SPAWN_WINDOW_OFFSET{-200, -110};
constexpr Vec2 SPAWN_DOCS_WINDOW_OFFSET{-300, 320};

constexpr std::string_view HOME_PAGE = "docs/home.md";
constexpr std::string_view SLIDING_OPTION = "viewport sliding";
constexpr size_t CODE_WINDOWS_FOR_CHAOS = 20;
// The safe area and the canvas's scale follow a change of the screen within this many frames.
constexpr int GEOMETRY_REFRESH_FRAMES = 2;

ICodeWindowContent* CodeOf(const engine::Ref<Window>& window) {
    return window ? window->Content<ICodeWindowContent>() : nullptr;
}

} // namespace

Workspace::Workspace(const WorkspaceParts& parts, CameraController& camera, MainSim& sim)
    : WorkspaceBase(parts.container),
      sim(sim),
      zoomContainer(parts.zoomContainer),
      farmPosition(parts.farmPosition),
      scrollRect(parts.scrollRect),
      view(*this, camera),
      framing(*this),
      onboarding(*this),
      editFullscreenBackgroundFill(parts.editFullscreenBackgroundFill),
      viewKeeper(*this) {}

Window* Workspace::OpenCodeWindow(std::string fileName, std::u16string_view code, Vec2 offset, Vec2 size) {
    if (IsWindowOpen(fileName, true)) {
        engine::LogWarning("The code file '{}' was not opened: a window already has that name.", fileName);
        return nullptr;
    }
    Window& window = OpenWindow(codeWinTemplate, std::move(fileName), offset, size);
    window.Content<ICodeWindowContent>()->OpenCode(code);
    return &window;
}

Window& Workspace::AddNewWindow() {
    Window& window = *OpenCodeWindow(GenerateFileName("f"), {},
                                     WindowFace::Spread(SPAWN_WINDOW_OFFSET) - view.ContentPosition());
    PlaceNewWindow(*this, window);
    if (ContentsOf<ICodeWindowContent>().size() >= CODE_WINDOWS_FOR_CHAOS)
        Achievements::UnlockAchievement("CHAOS");
    return window;
}

Window& Workspace::OpenDocsWindow(std::string windowName, std::string_view docsPage, Vec2 offset, Vec2 size,
                                  bool openFullscreen) {
    Window& window = OpenWindow(docWinTemplate, std::move(windowName), offset, size);
    window.Content<IDocsWindowContent>()->LoadDoc(docsPage);
    if (FloatingCodeEdit::DocsOpenFullscreen(openFullscreen, Window::ActiveFullscreenWindow() != nullptr,
                                             FloatingCodeEdit::DeviceQualifies(*this)))
        window.OpenFullscreen();
    else if (openFullscreen)
        PlaceOpenedDocsInView(*this, window);
    return window;
}

Window& Workspace::AddNewDocsWindow(std::string_view doc, Vec2 offset, bool openFullscreen) {
    return OpenDocsWindow(GenerateFileName("docs"), doc,
                          offset + WindowFace::Spread(SPAWN_DOCS_WINDOW_OFFSET) - view.ContentPosition(),
                          Vec2(0), openFullscreen);
}

void Workspace::CallAddNewDocsWindow() {
    AddNewDocsWindow(HOME_PAGE, Vec2(0), true);
}

Window& Workspace::OpenAndGoTo(std::string_view doc) {
    // The link may lie in something that closing the research screen frees. The page takes its place clear
    // of the buttons that come back with the farm, laid out as they will be shown.
    const std::string page(doc);
    if (IsOpen(overlays.researchMenu)) {
        overlays.researchMenu->Close();
        engine::UpdateLayoutsNow();
    }
    Window& window = AddNewDocsWindow(page, Vec2(0), true);
    tooltipOutdated.Raise();
    return window;
}

void Workspace::OnWindowDropped(Window& window) {
    KeepTitleBarReachable(*this, window);
    if (auto* code = window.Content<ICodeWindowContent>())
        code->UpdateSize();
}

// A code window's height follows the room below its top, which a move of the view changes. It is fitted
// again once the view stands still, so that a restart, which gives back the view, gives back the heights.
void Workspace::FitCodeOnceTheViewRests() {
    const StillView now{ZoomFactor(), view.FarmOffset(), ScreenSize()};
    if (std::exchange(lastView, now) != now) {
        viewSettling = true;
        return;
    }
    if (!std::exchange(viewSettling, false))
        return;
    for (ICodeWindowContent* code : ContentsOf<ICodeWindowContent>())
        code->UpdateSize();
}

void Workspace::RemoveWindow(Window& window) {
    WorkspaceBase::RemoveWindow(window);
    if (activeWindow.Get() == &window)
        activeWindow = nullptr;
}

bool Workspace::IsValidFileName(std::string_view fileName) const {
    return IsValidCodeFileName(fileName) && WorkspaceBase::IsValidFileName(fileName);
}

void Workspace::Undo() {
    if (ICodeWindowContent* code = CodeOf(activeWindow))
        code->Undo();
}

void Workspace::Redo() {
    if (ICodeWindowContent* code = CodeOf(activeWindow))
        code->Redo();
}

bool Workspace::CanRedo() const {
    const ICodeWindowContent* code = CodeOf(activeWindow);
    return code && code->CanRedo();
}

bool Workspace::InputIgnoreWindows() {
    return GameInput::GetKey(engine::KeyCode::LeftAlt) || GameInput::GetKey(engine::KeyCode::RightAlt);
}

void Workspace::Scroll(float scroll, float zoom) {
    const Window* window = InputIgnoreWindows() ? nullptr : GetOpenWindow(GameInput::PointerPosition());
    if (IWindowContent* content = window ? window->Content() : nullptr)
        content->Scroll(scroll);
    else
        view.Zoom(zoom);
}

WorkspaceCursor Workspace::GetCursorForHoveredWindow(Window& window) const {
    if (InputIgnoreWindows())
        return WorkspaceCursor::Default;
    const WorkspaceCursor resize = WorkspaceBase::GetCursorForHoveredWindow(window);
    const ICodeWindowContent* code = CodeOf(&window);
    const bool overText = resize == WorkspaceCursor::Default && code && code->IsPointerOverCodeInput();
    return overText ? WorkspaceCursor::Text : resize;
}

void Workspace::SetEditFullscreenUIHidden(bool hidden) {
    for (const engine::Ref<engine::Object>& target : editFullscreenHideTargets) {
        if (!target)
            continue;
        if (IHideable* hideable = target->Get<IHideable>())
            hidden ? hideable->Hide() : hideable->Show();
        else
            target->SetActive(!hidden);
    }
}

void Workspace::SetEditFullscreenBackgroundFill(bool visible) {
    if (visible)
        editFullscreenBackgroundFill.Owner().SetAsLastSibling();
    editFullscreenBackgroundFill.Owner().SetActive(visible);
    // The fill hides the floating windows; this also spares drawing them.
    container.Owner().Get<engine::CanvasGroup>()->SetAlpha(visible ? 0 : 1);
}

ContainerScaler& Workspace::Scaler() const {
    return *container.Owner().Get<ContainerScaler>();
}

void Workspace::RefreshContainer() {
    if (std::exchange(containerDirty, false))
        Scaler().UpdateSize();
}

void Workspace::OnCreated() {
    WorkspaceBase::OnCreated();
    // A save keeps the windows' places from the farm's marker.
    farmPosition.watcher = this;
}

void Workspace::OnDestroy() {
    if (farmPosition.watcher == this)
        farmPosition.watcher = nullptr;
    WorkspaceBase::OnDestroy();
}

void Workspace::Start() {
    scrollRect.UseMapStyleFling();
    ApplyViewportSliding();
    optionChanged = OptionHolder::OnOptionChanged.Subscribe([this](std::string_view name) {
        if (name == SLIDING_OPTION)
            ApplyViewportSliding();
    });
    if (PlatformHandler* platform = PlatformManager::Handler()) {
        geometryChanged = platform->OnScreenGeometryChanged.Subscribe(
            [this] { pendingGeometryRefreshFrames = GEOMETRY_REFRESH_FRAMES; });
    }
}

void Workspace::KeepGrownFarmClear() {
    // A page of the research that grew it may open fullscreen, which hides the bars that the windows making
    // way must keep clear of: they make way once it is left.
    if (Window::ActiveFullscreenWindow())
        return;
    const engine::Vec2i size = sim.GetWorldSize();
    const engine::Vec2i before = std::exchange(farmSize, size);
    if (before != engine::Vec2i(0) && (size.x > before.x || size.y > before.y))
        ClearGrownFarm(*this, before);
}

void Workspace::ApplyViewportSliding() {
    scrollRect.inertia = OptionHolder::IsEnabled(SLIDING_OPTION);
}

void Workspace::WindowsStandAsSaved() {
    stripItems.reset();
    underTheStrip.clear();
    stripFindsSavedPlaces = true;
}

void Workspace::WindowsStandAsTurned(std::vector<engine::Ref<Window>> leftUnder) {
    underTheStrip = std::move(leftUnder);
    stripFollowsTurn = true;
}

void Workspace::Update() {
    WorkspaceBase::Update();
    if (pendingGeometryRefreshFrames > 0) {
        if (--pendingGeometryRefreshFrames == 0)
            engine::LogInfo("{}", FloatingWindowLog::Describe(this));
        MarkContainerDirty();
    }
    RefreshContainer();
    KeepGrownFarmClear();
    // While the screen turns, the strip stands where the next shape of the screen puts it: the turn's
    // placement makes way for it, where turning back can undo that.
    if (pendingGeometryRefreshFrames == 0 && !viewKeeper.Turning()) {
        std::optional<engine::Rect> items = hudCover.ResourceItems();
        // Its first showing is measured where its items are laid out, not where they were made.
        if (items && !stripItems) {
            engine::UpdateLayoutsNow();
            items = hudCover.ResourceItems();
        }
        constexpr float SAME_PLACE = 0.5f;
        const bool filled = items && (!stripItems || glm::distance(items->min, stripItems->min) +
                                                             glm::distance(items->max, stripItems->max) >
                                                         SAME_PLACE);
        // Coming back from behind a fullscreen window where it stood is no fill.
        const bool firstShown = !stripItems;
        const std::optional<engine::Rect> itemsBefore = stripItems;
        if (items)
            stripItems = items;
        const bool newScreen = std::exchange(stripScreen, ScreenSize()) != ScreenSize();
        const bool turned = std::exchange(stripFollowsTurn, false);
        UnderTheStrip which = UnderTheStrip::Dragged;
        if (filled && firstShown && std::exchange(stripFindsSavedPlaces, false))
            which = UnderTheStrip::Dragged;
        else if (filled && newScreen && !firstShown && turned)
            which = UnderTheStrip::NewlyCovered;
        else if (filled && (firstShown || newScreen))
            which = UnderTheStrip::All;
        else if (filled)
            which = UnderTheStrip::Filled;
        // A move of the view, the player's pan or the game's own, as a run's to the drone, carries the
        // windows with the farm, also under the strip. Only the window that the game brings into view, as to
        // an error, makes way for it, also in the frame after the move's last step.
        Window* const followed = view.FollowedWindow() ? view.FollowedWindow() : windowFollowed.Get();
        if (which == UnderTheStrip::Dragged && followed) {
            which = UnderTheStrip::NewlyCovered;
            for (Window* window : OpenWindows()) {
                if (window != followed)
                    underTheStrip.emplace_back(window);
            }
        }
        KeepTitleBarsOffTheStrip(*this, which, underTheStrip, itemsBefore);
    }
    if (PlatformManager::UsesMobileLayout())
        viewKeeper.KeepViewAcrossRotation(pendingGeometryRefreshFrames > 0);
    windowFollowed = view.FollowedWindow();
    view.Advance();
    FitCodeOnceTheViewRests();
    container.Owner().Get<engine::CanvasGroup>()->blocksRays = !InputIgnoreWindows();
}

} // namespace qeld
