/*
 * Shows a list of completions beside the text and lets keys, wheel or finger move through it. Open
 * takes the request of a code window, SetTypedString ranks its candidates again and shows or
 * closes the list, and Commit has the window's CodeTyping complete the word. A fixed set of row
 * objects serves any number of matches. While the list is up the field's arrow keys are blocked,
 * so hiding it must go through Close, which gives them back.
 */
#include "editor/completion/code_completer.h"

#include "editor/completion/code_option.h"
#include "editor/completion/completion_placement.h"
#include "editor/completion/completion_ranking.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_fullscreen.h"
#include "editor/window/code_typing.h"
#include "editor/window/code_window.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "ui/input/game_input.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/templates.h"
#include "workspace/tooltip/tooltip_utils.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {

using namespace engine;

namespace {

constexpr int SORTING_ORDER = 999;
constexpr float WIDTH = 330;
constexpr float RIM = 4;
constexpr float CORNER = 10;
// Half a row shows that there are more.
constexpr float MAX_ROWS = 6.5f;
constexpr float MOBILE_SCALE = 1.5f;
constexpr float SCREEN_PADDING = 10;
constexpr float WHEEL_DISTANCE = 100;

} // namespace

CodeCompleter& CodeCompleter::AddTo(Workspace& workspace) {
    const engine::Node list =
        engine::Node(workspace).Child("CodeCompleter").Active(false).Lift(SORTING_ORDER);
    CodeCompleter& completer = list.Add<CodeCompleter>(workspace);
    workspace.overlays.codeCompleter = &completer;
    return completer;
}

CodeCompleter* CodeCompleter::Of(const Workspace& workspace) {
    return dynamic_cast<CodeCompleter*>(workspace.overlays.codeCompleter.Get());
}

void CodeCompleter::OnCreated() {
    const engine::Node list(*this);
    AddCard(list, [](const ColorTheme& theme) { return theme.code.completeBackground; }, CORNER);
    scroll = &list.Child("Rows").Stretch(RIM).AddScrollView(false, true);
    scroll->movement = ScrollMovement::Clamped;
    // The workspace hands the wheel on.
    scroll->wheelSensitivity = 0;
    AddThemedScrollbar(*scroll, Y);
    // A view 6.5 rows high can touch 8 at once: scrolled by 0.75 of a row it spans 0.75 to 7.25,
    // which is rows 0 to 7. Rounding up gives 7, hence one more.
    for (int row = 0; row < CeilToInt(MAX_ROWS) + 1; ++row)
        options.push_back(&engine::Node(*scroll->Content()).Child("Option").Add<CodeOption>(*this));
}

void CodeCompleter::Open(CodeWindow& window, CompletionRequest newRequest) {
    // Close acts on the window still in func, so it must run before func changes; otherwise the
    // old field would keep its arrow keys blocked.
    if (func != &window)
        Close();
    func = &window;
    request = std::move(newRequest);
    SetTypedString(request.typed);
}

void CodeCompleter::SetTypedString(std::u16string typed) {
    request.typed = std::move(typed);
    matches = RankCompletions(*request.candidates, request.typed, request.leftOut);
    if (matches.empty() || !func)
        return Close();
    Owner().SetActive(true);
    func->CodeInput().options.blockArrowKeys = true;
    // The order matters: SelectOption limits its scrolling by the content height set here and by
    // the view height, which follows from Place.
    scroll->Content()->SetSize(Y, static_cast<float>(matches.size()) * CodeOption::HEIGHT);
    Place();
    SelectOption(0);
}

void CodeCompleter::Close() {
    Owner().SetActive(false);
    if (func)
        func->CodeInput().options.blockArrowKeys = false;
}

std::u16string CodeCompleter::Selection() const {
    return selected < std::ssize(matches) ? std::u16string(matches[selected]) : u"";
}

std::optional<TooltipInfo> CodeCompleter::GetCompletionTooltip(int optionIndex) const {
    if (optionIndex >= std::ssize(matches))
        return std::nullopt;
    return TooltipUtils::GetWordTooltip(workspace.sim,
                                        request.chainDomain + std::u16string(matches[optionIndex]));
}

bool CodeCompleter::MoveSelection(int rows) {
    const int before = selected;
    if (IsOpen())
        SelectOption(selected + rows);
    return selected != before;
}

void CodeCompleter::SelectOption(int index) {
    selected = Clamp(index, 0, static_cast<int>(matches.size()) - 1);
    const float top = static_cast<float>(selected) * CodeOption::HEIGHT;
    // Scrolls no further than needed to show the whole row. With rows 20 high and a view of 130,
    // row 8 allows offsets from 50 to 160: a list at 0 moves to 50, and one at 70 stays.
    const float lowest = top + CodeOption::HEIGHT - scroll->Viewport().Size().y;
    SetScrollOffset(Clamp(scroll->ContentPosition().y, lowest, top));
}

void CodeCompleter::SetScrollOffset(float offset) {
    scroll->StopMovement();
    const float overflow = std::max(scroll->Content()->Size().y - scroll->Viewport().Size().y, 0.0f);
    scroll->SetContentPosition({0, std::clamp(offset, 0.0f, overflow)});
    ShowRows();
}

void CodeCompleter::Scroll(float amount) {
    SetScrollOffset(scroll->ContentPosition().y - amount * WHEEL_DISTANCE);
}

engine::RectTransform* CodeCompleter::SelectedOptionRect() const {
    if (!IsOpen() || options.empty() || selected >= std::ssize(matches))
        return nullptr;
    // Row objects are shared, so the one for match 2 may be showing match 10 once the list is
    // scrolled. The range test below rules that out.
    CodeOption& option = *options[static_cast<std::size_t>(selected) % options.size()];
    const int first = std::max(FloorToInt(scroll->ContentPosition().y / CodeOption::HEIGHT), 0);
    const bool inView = selected >= first && selected < first + std::ssize(options);
    return inView && option.Owner().IsActiveInHierarchy() ? &option.GetRect() : nullptr;
}

void CodeCompleter::ShowRows() {
    const int first = std::max(FloorToInt(scroll->ContentPosition().y / CodeOption::HEIGHT), 0);
    // With 8 row objects and first at 3, matches 3 to 10 use objects 3 to 7 and then 0 to 2. A
    // step to first 4 changes the match of object 3 alone, from 3 to 11.
    for (int index = first; index < first + std::ssize(options); ++index) {
        // A match keeps its row while it stays in view, so a finger on it is not robbed of it.
        CodeOption& option = *options[index % options.size()];
        option.Owner().SetActive(index < std::ssize(matches));
        if (index < std::ssize(matches))
            option.Show(index, matches[index], index == selected);
    }
}

void CodeCompleter::Commit() {
    if (!func)
        return Close();
    func->Owner().Get<CodeTyping>()->CompleteWord(0);
    func->CodeInput().ActivateInputField();
}

bool CodeCompleter::Contains(Vec2 screenPoint) const {
    return IsOpen() && GetRect().Contains(screenPoint);
}

float CodeCompleter::PixelsPerUnit() const {
    if (func->IsEditFullscreen())
        return func->GetRect().WorldScale().y * CodeFullscreen::FontSize() / DEFAULT_CODE_FONT;
    const float canvasScale = GetRect().RootCanvas()->ScaleFactor();
    if (!UIScale::Applies())
        return canvasScale;
    return canvasScale * UIScale::TowardPhoneSize(canvasScale, UIScale::GAMEPLAY_ANCHOR_PIXELS_PER_UNIT) *
           MOBILE_SCALE;
}

void CodeCompleter::Place() {
    const std::optional<Rect> anchor = func->View().CharacterScreenRect(request.anchor);

    // Without an anchor rectangle the list stays where it was last placed.
    if (!anchor || !GetRect().RootCanvas())
        return;
    const float padding = SCREEN_PADDING * GetRect().RootCanvas()->ScaleFactor();
    const Rect safeArea = Device::Inst()->SafeArea();
    Rect room = safeArea.Expanded(-padding);
    // The larger of the two limits is taken, not their sum. With a safe area from 34 and a padding
    // of 20 the room starts at 34, or at 320 above a keyboard of 300.
    room.min.y = std::max(safeArea.min.y, padding + static_cast<float>(Window::CurrentKeyboardPx()));

    const float scale = PixelsPerUnit();
    const float rows = std::min(static_cast<float>(matches.size()), MAX_ROWS);
    const Rect placed = PlaceCompletionList(*anchor, Vec2(WIDTH, rows * CodeOption::HEIGHT + 2 * RIM) * scale,
                                            (CodeOption::HEIGHT + 2 * RIM) * scale, room);
    GetRect().PlaceOnScreen(placed, scale);
}

void CodeCompleter::Update() {
    const Vec2 pointer = GameInput::PointerPosition();
    if (!func || (GameInput::PrimaryPointerDown() && !CodeInputField::RetainsFocusAtScreenPosition(pointer)))
        return Close();
    // Each event is handled, so two presses within one frame move two rows.
    for (const KeyEvent& event : Input::Inst()->KeyEvents()) {
        if (event.key == KeyCode::UpArrow || event.key == KeyCode::DownArrow)
            MoveSelection(event.key == KeyCode::UpArrow ? -1 : 1);
    }
}

void CodeCompleter::LateUpdate() {
    if (!func)
        return;
    Place();
    // The scroll view can also move its content without SetScrollOffset, as in a drag, so the rows
    // are matched to the offset again each frame.
    ShowRows();
}

} // namespace qeld
