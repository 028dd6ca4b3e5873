// The overlay's input gate: the full-screen blocker that, per step, catches or passes pointer input and
// dims the farm, with the small input pieces around it.
//
// Controls that a step wants usable above the blocker are raised by Lifts; the blocker only decides what
// happens to input that reaches it.
#pragma once

#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/events/handlers.h"
#include "tutorial/step/step_records.h"

#include <functional>
#include <vector>

namespace qeld {

namespace engine {
class Image;
}

class ButtonRow;
class ColoredButton;
class Workspace;

// Hands the drags and the wheel that land on the blocker to one scroll view, so that the player can pan it
// from anywhere while taps stay blocked. A tap that the blocker holds back changes nothing under it: the
// code being edited keeps its focus and its completion list.
class TutorialDragForwarder : public engine::Widget,
                              public engine::IDragHandler,
                              public engine::IWheelHandler,
                              public engine::IRetainsInputFieldFocus {
public:
    engine::Ref<engine::ScrollView> Target;

    // The target is set, alive, active and enabled.
    bool Active() const;

    void OnPotentialDrag(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
    void OnWheel(engine::PointerEvent& event) override;
};

// A tap receiver that reports when its press began, in seconds of real time, so that a tap whose press
// began before a wait was armed can be told apart. Tapping it leaves the code being edited as it was, with
// its focus and its completion list, which the bubble may be speaking of.
class TutorialClickTarget : public engine::Widget,
                            public engine::IPressHandler,
                            public engine::IClickHandler,
                            public engine::IRetainsInputFieldFocus {
public:
    std::function<void(double pressedAt)> OnClick;

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;

private:
    double _pressedAt = 0;
};

// The small triangle that points down after the bubble's last word, inviting a tap.
class TutorialTapIndicator : public engine::Graphic {
protected:
    void FillMesh(engine::CanvasMesh& mesh) override;
};

class Blocker {
public:
    // Takes the image's colour as authored: its alpha is the dim behind a fullscreen window and sets the
    // fade speed. Adds the drag forwarder to the image's object.
    Blocker(engine::Image& image, Workspace& workspace);

    BlockerMode Mode = BlockerMode::None;
    TutorialDragForwarder& DragForwarder;

    bool CatchesInput() const { return Mode == BlockerMode::Block || Mode == BlockerMode::Clear; }
    float DimAlpha() const { return _dimAlpha; }

    // At the start of every step.
    void Set(BlockerMode mode, engine::Ref<engine::ScrollView> dragThrough);
    void Apply();
    // Every frame while the overlay shows.
    void UpdateDim(float farmDimAlpha, float fadeSeconds);
    // Pass disables the research tree's bottom buttons; leaving it enables exactly those it disabled.
    void SetBottomButtonsDisabled(bool disabled);

private:
    void SyncImage();

    engine::Image& _image;
    Workspace& _workspace;
    engine::Color _color;
    std::vector<engine::Ref<ColoredButton>> _disabledButtons;
    engine::Ref<ButtonRow> _buttonRow;
    float _dimAlpha = 0;
};

// The step of a dim that fades towards `target`: lands on it when the rest is not larger than the step.
float StepDim(float current, float target, float deltaSeconds, float colorAlpha, float fadeSeconds);

} // namespace qeld
