/*
 * Assembles the objects of a code window, either inside a workspace frame or directly on a page's
 * node. Both forms create the scroll view and the CodeView first, then the CodeWindow that refers
 * to them, and last the components that need the CodeWindow. The framed form also gets run
 * buttons, a name field, a break point gutter and fullscreen. Neither loads any text, which is
 * left to the caller.
 */
#include "editor/window/code_window_template.h"

#include "editor/debug/break_point_panel.h"
#include "editor/explain/code_error_display.h"
#include "editor/explain/code_tooltips.h"
#include "editor/field/code_input_field.h"
#include "editor/field/code_input_field_target.h"
#include "editor/window/code_fullscreen.h"
#include "editor/window/code_window.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"
#include "workspace/window/window_frame.h"

namespace qeld {

using namespace engine;

namespace {

// The width is the same floor that CodeWindow::UpdateSize keeps, so the frame and the text's own
// sizing agree.
constexpr Vec2 MIN_SIZE{CODE_WINDOW_MIN_WIDTH, 180};
// Smaller than the outer corner by the rim's width, so both curves share a centre and the rim
// stays equally thick around them.
constexpr float BODY_CORNER = style::CORNER - WINDOW_RIM;
// The left side leaves room for the break point gutter, which lies inside the field, plus 10
// between it and the text.
constexpr Edges CODE_PADDING{.left = BreakPointPanel::WIDTH + 10, .bottom = 18, .right = 30, .top = 10};
constexpr Edges EXAMPLE_PADDING = Edges::Symmetric(14, 10);
// The padding starts at the inset that CodeWindow::FitFoldedName later shrinks and restores. With
// rich text off, tags in a name show as typed.
constexpr FieldLook NAME_LOOK{.format = {.size = 22, .bold = true, .richText = false},
                              .padding = Edges::Symmetric(CodeWindow::NAME_INSET, 0)};

void AddCodeBackground(engine::Node node) {
    AddPanel(node, [](const ColorTheme& theme) { return theme.code.background; }, BODY_CORNER);
}

CodeView& AddEditorView(engine::Node body) {
    AddCodeBackground(body);
    const engine::Node node = body.Child("Scroll View").Stretch();
    ScrollView& scroll = node.AddScrollView<PinchAwareScrollRect>(false, true);
    // The workspace hands the wheel on.
    scroll.wheelSensitivity = 0;
    AddThemedScrollbar(scroll, Y);
    return node.Add<CodeView>(scroll, CODE_PADDING, CodeView::Fit::Window);
}

void AddExplanations(CodeWindow& code) {
    code.Owner().Add<CodeErrorDisplay>(code);
    // The tooltips sit on the text's own object, the one that a raycast over the code answers
    // with.
    code.View().CodeText().Owner().Add<CodeTooltips>(code.CodeInput(), code.workspace);
}

CodeInputField& AddFileNameField(engine::Node titleBar) {
    // With a minimum and a flexible width of 0, the name can be squeezed to nothing and claims no
    // spare room.
    const engine::Node node =
        titleBar.Child("FileName").Min(X, 0).Flexible(X, 0).Height(style::WINDOW_BUTTON.height);
    CodeInputField& field = AddCodeInputField(node, NAME_LOOK);
    field.options.ellipsisWhileIdle = true;
    // Without this, a drag that starts on the name would stay in the field and not reach the title
    // bar.
    field.EnableDragForwardingToParent();
    // The field keeps the subscription, so the captured reference is not called after the field is
    // gone.
    field.Keep(ThemeManager::OnThemeChanged(
        [&field](const ColorTheme& theme) { field.SetTextColors(theme.ui.text); }));
    node.Add<CodeInputFieldTarget>(field);
    return field;
}

} // namespace

Window& BuildCodeWindow(engine::Node container, Workspace& workspace) {
    // Looks the component up when pressed, because it is added only after the frame is built. The
    // delete handler below does the same.
    const auto toggleFullscreen = [](Window& window) {
        window.Content<CodeFullscreen>()->ToggleFullscreenFromButton();
    };
    const WindowFrame frame =
        BuildWindowFrame(container, {.minSize = MIN_SIZE, .onFullscreenButton = toggleFullscreen},
                         [](Window& window) { window.Content<CodeWindow>()->PromptDelete(); });
    frame.closeButton.SetTooltipDescription("button_tooltip_delete");
    frame.closeButton.icon->SetSprite(SpriteOf(Icon::Delete));

    const engine::Node root(frame.window);
    CodeView& view = AddEditorView(frame.body);
    CodeWindow& code = root.Add<CodeWindow>(workspace, view, &frame.window);
    code.windowBackground = frame.backdrop;
    code.controls.executeButton = AddHeaderButton(frame.titleBar, "Run", Icon::Run, "button_tooltip_execute",
                                                  [&code] { code.PressExecuteOrStop(); });
    code.controls.stepByStepButton =
        AddHeaderButton(frame.titleBar, "Step", Icon::Step, "button_tooltip_step_by_step",
                        [&code] { code.PressStepByStepButton(); });
    // Set here, ahead of any Load, since Load subscribes to the name field's events only if it
    // finds one.
    code.fileNameText = AddFileNameField(frame.titleBar);

    engine::Node(view.Field()).Child("Gutter").Left(BreakPointPanel::WIDTH).Add<BreakPointPanel>(code);
    root.Add<CodeFullscreen>(code, CodeFullscreen::Frame{*frame.titleBar.GetRect().ParentRect(),
                                                         frame.body.GetRect(), frame.closeButton.Owner()});
    AddExplanations(code);
    return frame.window;
}

CodeWindow& BuildFramelessCodeWindow(engine::Node node, Workspace& workspace) {
    AddCodeBackground(node);
    ScrollView& scroll = node.AddScrollView<NestedScrollRect>(true, false);
    CodeView& view = node.Add<CodeView>(scroll, EXAMPLE_PADDING, CodeView::Fit::Page);
    // No window is passed, so HostWindow is null and sizing concerns the view alone.
    CodeWindow& code = node.Add<CodeWindow>(workspace, view);
    AddExplanations(code);
    return code;
}

} // namespace qeld
