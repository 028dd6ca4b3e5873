/*
 * Builds an example from a code window, a button and an optional picture and output, and runs its
 * program on the farm that all examples share. StartExecution checks the code, stops what the farm
 * runs, interrupts the former example and takes the farm; UnfoldAndRun then opens the picture and
 * starts the program. `stage->activeExample` tells whose turn it is: TakeFarm sets it, OnDestroy
 * clears it, and autoplay waits until it is empty.
 */
#include "docs/example/code_example.h"

#include "docs/elements/output_text.h"
#include "docs/example/example_picture.h"
#include "docs/example/example_stage.h"
#include "editor/explain/code_error_display.h"
#include "editor/window/code_view.h"
#include "editor/window/code_window.h"
#include "editor/window/code_window_template.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/scene/time.h"
#include "render/farm_stage.h"
#include "ui/scroll/reveal.h"
#include "ui/widgets/colored_button.h"
#include "ui/widgets/templates.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {

using engine::X;

namespace {

constexpr style::ButtonSize EXECUTE_BUTTON{.height = 48, .corner = 10, .fontSize = 22, .iconSize = 32};
constexpr float CODE_SCROLLBAR = 5;

} // namespace

CodeExample& CodeExample::AddTo(engine::Node node, ExampleStage& stage, ExampleBlock block) {
    node.Column({.spacing = style::SMALL_GAP, .alignment = engine::Anchor::UpperCenter}).Flexible(X);
    return node.Add<CodeExample>(stage, std::move(block));
}

CodeExample::CodeExample(ExampleStage& stage, ExampleBlock block) : stage(&stage), block(std::move(block)) {}

// The code comes first, so that its button stays under the finger while the picture unfolds.
void CodeExample::OnCreated() {
    const engine::Node node(*this);
    AddCodeRow(node.Child("CodeRow"));
    if (block.settings.show_image)
        AddPicture(node.Child("Picture"));
    if (block.settings.show_output)
        outputText = &OutputText::AddTo(node.Child("Output"), stage->farm.GetLogger());
    if (Window* window = Owner().GetInParents<Window>())
        Keep(window->OnFocused.Subscribe([this] { RestartExecution(); }));
}

void CodeExample::AddCodeRow(engine::Node row) {
    const CodeExampleSettings& settings = block.settings;
    row.Row({.spacing = style::SMALL_GAP, .alignment = engine::Anchor::UpperCenter}).Flexible(X);

    // With no minimum or preferred width of its own, the code takes what the button leaves,
    // however long its lines are.
    const engine::Node code = row.Child("Code").Min(X, 0).Preferred(X, 0).Flexible(X);
    codeWindow = &BuildFramelessCodeWindow(code, stage->workspace);
    codeWindow->Load(block.code, true);
    codeWindow->Owner().Get<CodeErrorDisplay>()->StandBoxOver(Owner());
    AddThemedScrollbar(codeWindow->View().Scroller(), X, CODE_SCROLLBAR);
    // Hidden code still has its window, because parsing, the execution state and the button all go
    // through it.
    code.Active(settings.show_code);

    ColoredButton& button =
        AddIconButton(row.Child("RunExample"), Icon::Run, "button_tooltip_execute", EXECUTE_BUTTON);
    Keep(button.OnClick().Subscribe([this] { OnPressExecute(); }));
    codeWindow->controls.executeButton = button;
    button.Owner().SetActive(!settings.autoplay);
    // The row goes only when both its children are hidden, which takes `show_code` off and
    // `autoplay` on.
    row.Active(settings.show_code || !settings.autoplay);
}

void CodeExample::AddPicture(engine::Node node) {
    picture = &node.Add<ExamplePicture>(block.settings.image_size, block.settings.collapsing);
    if (!block.settings.show_inventory)
        return;
    // Once another example has the farm, its inventory is no longer this one's, so the last items
    // seen stay on show. They also stay when the farm has no inventory to give.
    picture->ShowInventory(
        [this] {
            if (IsActiveExample())
                lastItems = stage->farm.GetInventory().value_or(lastItems);
            return lastItems;
        },
        stage->workspace.sim);
}

bool CodeExample::IsExecuting() const {
    return codeWindow->IsExecuting();
}

bool CodeExample::IsActiveExample() const {
    return stage && stage->activeExample.Get() == this;
}

// The button is inactive for an autoplay example or under a hidden parent; callers then get null
// and must do without its rectangle.
engine::RectTransform* CodeExample::ExecuteButton() const {
    const ColoredButton& button = *codeWindow->controls.executeButton;
    return button.Owner().IsActiveInHierarchy() ? &button.GetRect() : nullptr;
}

void CodeExample::OnPressExecute() {
    if (IsExecuting())
        stage->farm.StopMainExecution();
    else
        StartExecution();
}

void CodeExample::RestartExecution() {
    if (block.settings.autoplay)
        StartExecution();
}

// While the picture unfolds the program has not started yet, so `starting` is what keeps a second
// press or hover from beginning again.
void CodeExample::StartExecution() {
    // Code with a mistake shows it, and runs nothing.
    if (starting.IsRunning() || !codeWindow->Parse())
        return;
    stage->farm.StopMainExecution();
    // The former example must be interrupted before TakeFarm, which overwrites the only reference
    // to it.
    if (stage->activeExample && !IsActiveExample())
        stage->activeExample->Interrupt();
    TakeFarm();
    starting = UnfoldAndRun();
}

void CodeExample::TakeFarm() {
    const CodeExampleSettings& settings = block.settings;
    stage->activeExample = this;
    // `*this` is passed as the IExampleView, whose overrides below switch the code window's
    // execution look on and off.
    stage->farm.SetupSim(settings.ToSetup(block.setupCode), *this);
    ShowExample(stage->camera, picture ? picture->Target() : nullptr, settings.world_size,
                settings.camera_position);
}

engine::Task<> CodeExample::UnfoldAndRun() {
    if (picture && !picture->IsOpen()) {
        // The task is kept so that its end can be seen from here; each frame until then, the page
        // is moved to fit the picture's new height.
        const engine::Task<> unfolding = picture->Unfold();
        // The page follows the farm down as it grows under the code, so that the reader sees it run.
        while (unfolding.IsRunning()) {
            co_await engine::NextFrame();
            RevealPicture();
        }
        RevealPicture();
    }
    // StartExecution only checked the code. Frames may have passed since, so it is parsed again
    // and the text as it stands now is what runs.
    stage->farm.StartMainExecution(codeWindow->Parse());
    // The output is coupled for one run at a time; UnsetExecutionVisuals lets it go again.
    if (outputText)
        outputText->CoupleToSim();
}

// The whole example if the page has room for it, else the picture with the button that stops it, from the
// button down as far as the page shows.
void CodeExample::RevealPicture() {
    engine::ScrollView* page = Owner().GetInParents<engine::ScrollView>();
    // A reader who is dragging the page keeps control of it.
    if (!page || !page->Content() || page->IsDragging())
        return;
    // The picture's height has just changed, so the layout has to be brought up to date before any
    // rectangle is read.
    engine::UpdateLayoutsNow();
    // The rectangles are taken in the space of the content's parent, so the shift can be added
    // straight to the content's position.
    engine::RectTransform& space = *page->Content()->ParentRect();
    const engine::Rect shown = picture->GetRect().RectIn(space);
    const engine::RectTransform* button = ExecuteButton();
    const engine::Rect wishes[] = {GetRect().RectIn(space),
                                   button ? shown.Union(button->RectIn(space)) : shown};
    const float shift = RevealShift(page->ViewBounds(), wishes);
    if (shift == 0)
        return;
    // Scrolling still under way would otherwise carry the page off the position set next.
    page->StopMovement();
    page->SetContentPosition(page->ContentPosition() + engine::Vec2(0, shift));
}

// Cancelling comes first: an UnfoldAndRun left waiting would go on to start its program on a farm
// that now belongs to another example.
void CodeExample::Interrupt() {
    starting.Cancel();
    if (picture && block.settings.collapsing)
        picture->Fold();
}

void CodeExample::SetExecutionVisuals() {
    codeWindow->StartExecutionMode(true);
    codeWindow->SetExecutionColor();
}

void CodeExample::SetExecutionColor() {
    codeWindow->SetExecutionColor();
}

void CodeExample::UnsetExecutionVisuals() {
    codeWindow->StopExecutionMode();
    if (outputText)
        outputText->DecoupleFromSim();
}

bool CodeExample::IsInView() const {
    const engine::ScrollView* page = Owner().GetInParents<engine::ScrollView>();
    // An example outside a scroll view counts as in view.
    return !page || page->Viewport().WorldRect().Overlaps(GetRect().WorldRect());
}

// Only the first one in view plays unasked, since it then stays the active one.
void CodeExample::Update() {
    // Only even frames look, and the test for being in view, which searches the parents, comes
    // last.
    const bool due = engine::Time::FrameCount() % 2 == 0;
    if (block.settings.autoplay && due && !stage->activeExample && IsInView())
        StartExecution();
}

// An example that does not hold the farm must leave it alone, as another may be running there.
// Clearing the reference lets an autoplay example in view start.
void CodeExample::OnDestroy() {
    if (!IsActiveExample())
        return;
    stage->activeExample = nullptr;
    stage->farm.DisableRendering();
    ShowExample(stage->camera, nullptr, {}, {});
}

} // namespace qeld
