/*
 * Decides per step what happens to pointer input that reaches the full-screen image, and how dark
 * that image is. Set stores the mode and the scroll view to drag, then Apply updates ray catching
 * and the research tree's buttons at once, while UpdateDim moves the dim a little each frame. Both
 * end in SyncImage, which keeps the image enabled as long as it catches input or is still visible.
 * Drags and wheel turns that land on the image go through the forwarder to the scroll view.
 */
#include "tutorial/overlay/blocker.h"

#include "engine/canvas/draw/image.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/scene/time.h"
#include "ui/widgets/colored_button.h"
#include "workspace/button_row.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

// The research tree's own controls along the bottom, in the order they are disabled.
constexpr MainButton BOTTOM_BUTTONS[] = {MainButton::Research, MainButton::Plus, MainButton::Info,
                                         MainButton::Search};

// Calls the enabled handlers of one kind on the target's object. The target is checked for every
// event, so if it goes inactive in mid-drag, the rest of the drag is dropped.
template <class Handler, class Call>
void Forward(const TutorialDragForwarder& forwarder, Call call) {
    if (!forwarder.Active())
        return;
    engine::ForEachEnabled<Handler>(forwarder.Target->Owner(), call);
}

engine::Object& SceneRoot(engine::Object& object) {
    engine::Object* root = &object;
    while (root->Parent())
        root = root->Parent();
    return *root;
}

} // namespace

bool TutorialDragForwarder::Active() const {
    const engine::ScrollView* target = Target;
    return target && target->IsActiveAndEnabled();
}

void TutorialDragForwarder::OnPotentialDrag(engine::PointerEvent& event) {
    Forward<engine::IDragHandler>(*this, [&](engine::IDragHandler& to) { to.OnPotentialDrag(event); });
}

void TutorialDragForwarder::OnBeginDrag(engine::PointerEvent& event) {
    Forward<engine::IDragHandler>(*this, [&](engine::IDragHandler& to) { to.OnBeginDrag(event); });
}

void TutorialDragForwarder::OnDrag(engine::PointerEvent& event) {
    Forward<engine::IDragHandler>(*this, [&](engine::IDragHandler& to) { to.OnDrag(event); });
}

void TutorialDragForwarder::OnEndDrag(engine::PointerEvent& event) {
    Forward<engine::IDragHandler>(*this, [&](engine::IDragHandler& to) { to.OnEndDrag(event); });
}

void TutorialDragForwarder::OnWheel(engine::PointerEvent& event) {
    Forward<engine::IWheelHandler>(*this, [&](engine::IWheelHandler& to) { to.OnWheel(event); });
}

void TutorialClickTarget::OnPointerDown(engine::PointerEvent&) {
    _pressedAt = engine::Time::UnscaledNow();
}

void TutorialClickTarget::OnPointerClick(engine::PointerEvent&) {
    // A copy: the callback may re-render the bubble, which rebinds this very callback.
    if (const std::function<void(double)> onClick = OnClick)
        onClick(_pressedAt);
}

void TutorialTapIndicator::FillMesh(engine::CanvasMesh& mesh) {
    const engine::Rect r = GetRect().LocalRect();
    mesh.AddTriangle({.position = {r.min.x, r.max.y}}, {.position = r.max},
                     {.position = {r.Center().x, r.min.y}});
}

Blocker::Blocker(engine::Image& image, Workspace& workspace)
    : DragForwarder(image.Owner().GetOrAdd<TutorialDragForwarder>()),
      _image(image),
      _workspace(workspace),
      _color(image.GetColor()) {}

// Mode has to be stored before Apply, which derives both ray catching and the button state from
// it.
void Blocker::Set(BlockerMode mode, engine::Ref<engine::ScrollView> dragThrough) {
    Mode = mode;
    DragForwarder.Target = std::move(dragThrough);
    Apply();
}

void Blocker::Apply() {
    // Set before SyncImage, which reads it to decide whether the image stays enabled.
    _image.rayTarget = CatchesInput();
    SyncImage();
    SetBottomButtonsDisabled(Mode == BlockerMode::Pass);
}

// The speed is set so that the full authored alpha takes `fadeSeconds`: with alpha 0.6, a fade of
// 0.3 s and a frame of 0.05 s, the step is 0.1. Without a fade time the step is 1, the whole alpha
// range, so the dim jumps to its target.
float StepDim(float current, float target, float deltaSeconds, float colorAlpha, float fadeSeconds) {
    return engine::MoveTowards(current, target,
                               fadeSeconds <= 0 ? 1 : deltaSeconds * colorAlpha / fadeSeconds);
}

void Blocker::UpdateDim(float farmDimAlpha, float fadeSeconds) {
    // Stays 0 in every mode but Block, so Clear catches input without darkening the farm.
    float target = 0;
    if (Mode == BlockerMode::Block)
        target = Window::CoveringFullscreenWindow() ? _color.a : farmDimAlpha;
    _dimAlpha = StepDim(_dimAlpha, target, engine::Time::UnscaledDeltaTime(), _color.a, fadeSeconds);
    engine::Color shown = _color;
    shown.a = _dimAlpha;
    if (_image.GetColor() != shown)
        _image.SetColor(shown);
    SyncImage();
}

// A dim that is still fading out stays drawn without catching input.
void Blocker::SyncImage() {
    // The dim lands exactly on 0 at the end of a fade, which is what finally lets the image be
    // disabled.
    const bool enabled = _image.rayTarget || _dimAlpha > 0;
    if (_image.IsEnabled() != enabled)
        _image.SetEnabled(enabled);
}

void Blocker::SetBottomButtonsDisabled(bool disabled) {
    // Restoring comes first even when Pass follows Pass. Otherwise the buttons would be found
    // already off, go unrecorded, and never be enabled again.
    for (const engine::Ref<ColoredButton>& button : _disabledButtons) {
        if (button)
            button->SetInteractable(true);
    }
    _disabledButtons.clear();
    if (!disabled)
        return;
    // Searched from the scene's root on first use and kept; the search repeats only while the
    // reference is empty.
    if (!_buttonRow)
        _buttonRow = SceneRoot(_workspace.Owner()).GetInChildren<ButtonRow>();
    const ButtonRow* row = _buttonRow;
    if (!row)
        return;
    for (MainButton which : BOTTOM_BUTTONS) {
        // One that was off already is not recorded, so leaving the mode does not turn it on.
        if (ColoredButton* button = row->Find(which); button && button->Interactable()) {
            button->SetInteractable(false);
            _disabledButtons.emplace_back(button);
        }
    }
}

} // namespace qeld
