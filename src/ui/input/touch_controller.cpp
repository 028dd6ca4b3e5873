#include "ui/input/touch_controller.h"

#include "engine/canvas/events/raycast.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace qeld {
namespace {

using namespace engine;

// The pixels that a press must travel to become a drag. With the recogniser's own fine dead zone the
// tremble of any real finger would turn a tap into a swipe.
constexpr float SWIPE_DEAD_ZONE = 10;

bool IsUiAt(Vec2 screenPosition) {
    return std::ranges::any_of(RaycastAll(screenPosition),
                               [](Object* hit) { return !hit->Get<WorldSurface>(); });
}

} // namespace

TouchController::TouchController() : GestureRecognizer({.swipeDeadZone = SWIPE_DEAD_ZONE}, IsUiAt) {
    Register();
}

TouchController::~TouchController() {
    Unregister();
}

void TouchController::ClaimForUi() {
    ClaimInFrame(Time::FrameCount());
}

void TouchController::NotePressFelt() {
    lastPressFeltFrame = Time::FrameCount();
}

bool TouchController::IsPinching() {
    // Straight from the input, since drag events come before this frame's step.
    return Inst() && Input::Inst()->Touches().size() >= 2;
}

void TouchController::Update() {
    Step({Time::FrameCount(), Time::UnscaledNow(), Input::Inst()->Touches(), std::nullopt});
}

} // namespace qeld
