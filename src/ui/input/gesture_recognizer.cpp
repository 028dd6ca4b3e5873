/*
 * Turns each frame's touches into one gesture type and a set of flags. Step copies the touches,
 * adds the pen if it stands in for a finger, and then branches on their number: none closes the
 * touch and remembers how it ended, one goes through press, hold and swipe, more go to the pinch.
 * With one finger, the type leaves ShortPress for whichever of hold and swipe is recognised first
 * and then stays. Step has to run once per frame in order, since it clears the flags of the frame
 * before and derives the pen's phases from it.
 */
#include "ui/input/gesture_recognizer.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

constexpr int THREE_FINGERS = 3;
constexpr int TRIPLE_TAP = 3;

// With a dead zone of 10, a distance of 12 gives 1, -12 gives -1 and exactly 10 gives 0.
int SignBeyond(float distance, float deadZone) {
    return (distance > deadZone) - (distance < -deadZone);
}

} // namespace

void GestureRecognizer::Step(const TouchFrame& frame) {
    now = frame.time;
    touches.assign(frame.touches.begin(), frame.touches.end());
    // Comes before the count is read, because the added pen touch decides which branch runs.
    AddPenAsTouch(frame.pen);

    if (touches.empty()) {
        StepWithoutTouch();
    } else if (touches.size() == 1) {
        // Forgets the pair as soon as one finger is left, so a second finger that lands later
        // starts a new ratio.
        pair.Release();
        StepSingleTouch(touches.front(), frame.number);
    } else {
        if (ActiveTouchCount() >= THREE_FINGERS)
            CountThreeFingerTap();
        StepTwoFingers();
    }
}

// Storing the frame number lets a claim come before this frame's step. After a claim in frame 7, a
// touch that begins in the step of frame 7 stays claimed, while one that begins in frame 8 clears
// the claim.
void GestureRecognizer::ClaimInFrame(std::int64_t frameNumber) {
    claimFrame = frameNumber;
    claimedByUi = true;
}

Vec2 GestureRecognizer::GetTouchPosition(int index) const {
    return HasTouch(index) ? touches[index].position : Vec2(0);
}

Vec2 GestureRecognizer::GetTouchStartPosition(int index) const {
    return HasTouch(index) ? touches[index].startPosition : Vec2(0);
}

// A tap of the tip that is shorter than a frame begins in this frame and ends in the next.
void GestureRecognizer::AddPenAsTouch(const std::optional<PenSample>& pen) {
    // The stored place is taken out and put back below only while the tip is down. A pen that
    // vanishes or gives way to a finger therefore begins a new touch when it returns.
    const std::optional<Vec2> wasDownAt = std::exchange(penDownAt, std::nullopt);
    penOnly = pen && touches.empty() && (wasDownAt || pen->tipHeld || pen->tipWentDown);
    if (!penOnly)
        return;

    Touch& tip = touches.emplace_back();
    tip.id = pen->id;
    tip.position = tip.startPosition = pen->position;
    tip.delta = pen->position - wasDownAt.value_or(pen->position);
    if (!wasDownAt)
        tip.phase = TouchPhase::Began;
    else if (!pen->tipHeld)
        tip.phase = TouchPhase::Ended;
    else
        tip.phase = tip.delta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
    if (tip.IsDown())
        penDownAt = pen->position;
}

void GestureRecognizer::StepWithoutTouch() {
    // The movement is left as it is, because the test of a hold below still reads it; the next
    // press resets it.
    press = swipe = pinch = {};
    swipeDirection = engine::Vec2i(0);
    swipeStrength = 0;
    pinchDelta = 0;
    doubleTap = false;
    pair.Release();

    // Only the first frame without touches passes here. Later ones find None and leave the record
    // of the finished touch alone.
    if (type != TouchType::None) {
        previousType = type;
        // A hold keeps its type when the finger then moves, for a drag that begins with a hold, but it has
        // become a pan and points nowhere once lifted.
        previousPoints = type == TouchType::ShortPress ||
                         (type == TouchType::LongPress && glm::length(movement) <= settings.swipeDeadZone);
        previousOverUi = overUi || beganOverUi;
    }
    overUi = beganOverUi = false;
    type = TouchType::None;
}

void GestureRecognizer::StepSingleTouch(const Touch& touch, std::int64_t frameNumber) {
    screenPosition = touch.position;
    press.down = press.up = swipe.down = swipe.up = false;
    if (touch.phase == TouchPhase::Began)
        claimedByUi = claimFrame == frameNumber;
    // Asked anew in each frame, so this follows the finger, while beganOverUi keeps the answer
    // from the start.
    overUi = claimedByUi || isUiAt(screenPosition);

    switch (touch.phase) {
    case TouchPhase::Began: BeginPress(); break;
    case TouchPhase::Moved:
        movement += touch.delta;
        TestSwipe(false);
        break;
    // A hold is recognised in a frame where the finger rests or at the release, not in one where
    // it moves.
    case TouchPhase::Stationary:
        TestLongPress();
        TestSwipe(false);
        break;
    case TouchPhase::Ended: EndPress(); break;
    // A cancelled touch gets no up flag, so neither a tap nor a swipe release follows.
    case TouchPhase::Canceled: press.active = false; break;
    }
}

void GestureRecognizer::BeginPress() {
    type = TouchType::ShortPress;
    press.down = press.active = true;
    beganOverUi = overUi;
    previousOverUi = doubleTap = false;
    movement = Vec2(0);
    startPosition = screenPosition;
    startTime = now;
}

void GestureRecognizer::EndPress() {
    // Tested before the tap is counted, so a finger that never rested but stayed for the full
    // threshold ends as a hold.
    TestLongPress();
    press.up = true;
    press.active = false;
    swipe.up = glm::length(movement) > settings.swipeDeadZone;
    if (swipe.up)
        TestSwipe(true);
    else if (TouchTypeUndefined())
        type = TouchType::ShortPress;
    if (type == TouchType::ShortPress)
        CountTap();
}

void GestureRecognizer::TestLongPress() {
    if (settings.checkLongPress && TouchTypeUndefined() && now - startTime >= settings.minHoldThreshold)
        type = TouchType::LongPress;
}

// While the finger is down only the horizontal axis is judged; at the release the longer one wins,
// and a tie is vertical. With a dead zone of 10, a movement of (30, -40) points to (1, 0) before
// the release and to (0, -1) at it.
void GestureRecognizer::TestSwipe(bool released) {
    if (TouchTypeUndefined() && glm::length(movement) > settings.swipeDeadZone) {
        type = TouchType::Swipe;
        swipe.down = true;
    }

    const bool vertical = released && std::abs(movement.y) >= std::abs(movement.x);
    const int axis = vertical ? 1 : 0;
    if (released)
        swipeDirection = engine::Vec2i(0);
    swipeDirection[axis] = SignBeyond(movement[axis], settings.swipeDeadZone);

    // With 50 and 150 as the limits, 100 pixels from the start give (100 - 50) / 100 = 0.5. Equal
    // limits give 0 rather than a division by zero.
    const float range = settings.swipeMaxRange - settings.swipeDeadZonePixel;
    const float beyond = std::abs(screenPosition[axis] - startPosition[axis]) - settings.swipeDeadZonePixel;
    swipeStrength = range == 0 ? 0 : std::clamp(beyond / range, 0.0f, 1.0f);
}

void GestureRecognizer::CountTap() {
    const bool continues = now - taps.lastTime <= settings.doubleTapWindow &&
                           glm::distance(screenPosition, taps.lastPosition) <= settings.doubleTapMaxMove;
    // A double tap sets the count back to 0, so four quick taps in one place answer no, yes, no,
    // yes.
    doubleTap = continues && taps.count == 1;
    taps = {doubleTap ? 0 : 1, now, screenPosition};
}

void GestureRecognizer::CountThreeFingerTap() {
    threeFingerTripleTap = false;
    // Only a frame in which at least three touches begin together counts as a tap.
    if (CountBegan() < THREE_FINGERS)
        return;
    // The window runs from one tap to the next, not over the whole series.
    const bool continues = now - threeFingerTaps.lastTime <= settings.threeFingerTapWindow;
    const int count = continues ? threeFingerTaps.count + 1 : 1;
    threeFingerTripleTap = count == TRIPLE_TAP;
    threeFingerTaps = {count % TRIPLE_TAP, now};
}

void GestureRecognizer::StepTwoFingers() {
    // Replaces a press or swipe under way, whose queries then turn false because they also test
    // the type.
    if (type != TouchType::Pinch)
        type = TouchType::DoubleTap;
    pair.Track(touches, settings.minPinchStartDistance);

    pinch.down = pinch.up = false;
    // A lifted finger can still be in the list, so the number of touches alone does not show that
    // the pinch is over.
    if (std::ranges::count_if(touches, &Touch::IsDown) < 2) {
        pinch.up = type == TouchType::Pinch;
        pinch.active = false;
        pinchDelta = 0;
        return;
    }
    // Adding up the frames lets a slow pinch count: two frames of -1.5 pixels make -3, which
    // passes a threshold of 2 and gives the direction -1.
    pinchDelta += pair.Shrink();
    if (type != TouchType::Pinch && std::abs(pinchDelta) > settings.minPinchThreshold) {
        type = TouchType::Pinch;
        pinch.down = pinch.active = true;
    }
}

int GestureRecognizer::CountBegan() const {
    return static_cast<int>(std::ranges::count(touches, TouchPhase::Began, &Touch::phase));
}

std::string GestureRecognizer::DebugString() const {
    const bool release = SwipeRelease();
    return fmt::format(
        "screenPos ({}, {}) magnitude {} \npinchActive {} pinchDirection {} \n"
        "pinchUp {} pinchDown {} \npDown {} pUp {} pActive {} doubleTap {}\n"
        "lpDown {} lpUp {} lpActive {} touchType {} dur {:.2f}\n"
        "rSwipe: {} release {}\nlSwipe: {} release {}\ndSwipe {} release {}\nuSwipe {} release {}",
        screenPosition.x, screenPosition.y, swipeStrength, PinchActive(), PinchDirection(), PinchUp(),
        PinchDown(), PressDown(), PressUp(), PressActive(), DoubleTap(), LongPressDown(), LongPressUp(),
        LongPressActive(), static_cast<int>(type), TouchDuration(), RightSwipe(), RightSwipe() && release,
        LeftSwipe(), LeftSwipe() && release, DownSwipe(), DownSwipe() && release, UpSwipe(),
        UpSwipe() && release);
}

} // namespace qeld
