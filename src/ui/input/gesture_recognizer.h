#pragma once

#include "ui/input/pinch_tracker.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qeld {

enum class TouchType {
    None,
    Swipe,
    ShortPress,
    LongPress,
    DoubleTap, // two or more fingers that have not started to pinch; not GestureRecognizer::DoubleTap
    Pinch = 6,
};

// Distances are screen pixels, times are seconds.
struct GestureSettings {
    bool checkLongPress = true;
    float minHoldThreshold = 0.5f;
    float minPinchThreshold = 2;
    float minPinchStartDistance = 50;
    float swipeDeadZone = 0.1f;
    float swipeDeadZonePixel = 50; // where the strength of a swipe leaves 0
    float swipeMaxRange = 150;     // and where it reaches 1
    float threeFingerTapWindow = 2;
    float doubleTapWindow = 0.3f;
    float doubleTapMaxMove = 50;
};

struct PenSample {
    int id = 0;
    engine::Vec2 position{0};
    bool tipHeld = false;
    bool tipWentDown = false;
};

// What the screen reports in one frame.
struct TouchFrame {
    std::int64_t number = 0;
    double time = 0;
    std::span<const engine::Touch> touches;
    std::optional<PenSample> pen;
};

// Says what the fingers are doing: a tap, a hold, a swipe or a pinch. It acts on none of them.
//
// A touch keeps a two-finger type until the last finger has lifted, so the finger that stays behind
// after a pinch taps nothing. A pen counts as one finger while no real one is down. The queries named
// Down, Up, Start and Release hold for one frame.
class GestureRecognizer {
public:
    using UiTest = std::function<bool(engine::Vec2 screenPosition)>;

    GestureRecognizer(const GestureSettings& settings, UiTest isUiAt)
        : settings(settings), isUiAt(std::move(isUiAt)) {}

    void Step(const TouchFrame& frame);

    // The rest of the current touch, or one that begins in this frame, counts as over the interface.
    void ClaimInFrame(std::int64_t frameNumber);

    TouchType Type() const { return type; }
    TouchType PreviousTouchType() const { return previousType; }
    // Whether the last finished touch was a tap, or a hold that lifted where it began. A finger lifted from
    // a pan or a pinch points at nothing until it touches again.
    bool PreviousTouchPoints() const { return previousPoints; }
    bool TouchActive() const { return type != TouchType::None; }
    bool TouchTypeUndefined() const { return type == TouchType::None || type == TouchType::ShortPress; }
    bool TouchStart() const { return press.down; }
    engine::Vec2 ScreenPosition() const { return screenPosition; }
    float TouchDuration() const { return TouchActive() ? static_cast<float>(now - startTime) : 0; }

    bool IsOverUi() const { return overUi; }
    // Whether the last finished touch began or ended there.
    bool PreviousIsOverUi() const { return previousOverUi; }

    bool PressDown() const { return press.down && type == TouchType::ShortPress; }
    bool PressUp() const { return press.up && type == TouchType::ShortPress; }
    bool PressActive() const { return press.active && type == TouchType::ShortPress; }
    bool DoubleTap() const { return doubleTap && type == TouchType::ShortPress; }
    bool ThreeFingerTripleTap() const { return threeFingerTripleTap; }

    bool LongPressDown() const { return press.down && type == TouchType::LongPress; }
    bool LongPressUp() const { return press.up && type == TouchType::LongPress; }
    bool LongPressActive() const { return press.active && type == TouchType::LongPress; }

    // Up and down are decided only at the release.
    bool SwipeActive() const { return type == TouchType::Swipe; }
    bool SwipeStart() const { return swipe.down && SwipeActive(); }
    bool SwipeRelease() const { return swipe.up && SwipeActive(); }
    bool RightSwipe() const { return swipeDirection.x > 0 && SwipeActive(); }
    bool LeftSwipe() const { return swipeDirection.x < 0 && SwipeActive(); }
    bool UpSwipe() const { return swipeDirection.y > 0 && SwipeActive(); }
    bool DownSwipe() const { return swipeDirection.y < 0 && SwipeActive(); }
    float ClampedMagnitude() const { return swipeStrength; }

    bool PinchDown() const { return pinch.down && type == TouchType::Pinch; }
    bool PinchUp() const { return pinch.up && type == TouchType::Pinch; }
    bool PinchActive() const { return pinch.active && type == TouchType::Pinch; }
    bool PinchInProgress() const { return TwoFingerActive() || type == TouchType::Pinch; }
    // 1 when the fingers have come closer, -1 when they have parted.
    int PinchDirection() const { return (pinchDelta > 0) - (pinchDelta < 0); }
    bool HasPinchRatio() const { return pair.Ratio().has_value(); }
    float PinchRatio() const { return pair.Ratio().value_or(1); }
    engine::Vec2 PinchCenter() const { return pair.Center(); }
    engine::Vec2 PinchCenterDelta() const { return pair.CenterDelta(); }

    // Kept here for whoever zooms by the pinch.
    float pinchStartZoom = 0;

    int ActiveTouchCount() const { return static_cast<int>(touches.size()); }
    bool TwoFingerActive() const { return touches.size() >= 2; }
    bool PenOnly() const { return penOnly; }
    bool AnyTouchBeganThisFrame() const { return !penOnly && CountBegan() > 0; }
    // -1 without a touch.
    int PrimaryTouchId() const { return touches.empty() ? -1 : touches.front().id; }
    // Zero for a touch that is not there.
    engine::Vec2 GetTouchPosition(int index) const;
    engine::Vec2 GetTouchStartPosition(int index) const;

    std::string DebugString() const;

private:
    struct Phases {
        bool down = false;
        bool active = false;
        bool up = false;
    };
    struct TapSeries {
        int count = 0;
        double lastTime = 0;
        engine::Vec2 lastPosition{0};
    };

    void AddPenAsTouch(const std::optional<PenSample>& pen);
    void StepWithoutTouch();
    void StepSingleTouch(const engine::Touch& touch, std::int64_t frameNumber);
    void StepTwoFingers();
    void BeginPress();
    void EndPress();
    void TestLongPress();
    void TestSwipe(bool released);
    void CountTap();
    void CountThreeFingerTap();
    int CountBegan() const;
    bool HasTouch(int index) const { return index >= 0 && index < ActiveTouchCount(); }

    GestureSettings settings;
    UiTest isUiAt;

    std::vector<engine::Touch> touches;
    double now = 0;
    bool penOnly = false;
    std::optional<engine::Vec2> penDownAt;

    TouchType type = TouchType::None;
    TouchType previousType = TouchType::None;
    bool previousPoints = false;
    Phases press;
    Phases swipe;
    Phases pinch;

    engine::Vec2 screenPosition{0};
    engine::Vec2 startPosition{0};
    engine::Vec2 movement{0};
    double startTime = 0;
    engine::Vec2i swipeDirection{0};
    float swipeStrength = 0;

    PinchTracker pair;
    float pinchDelta = 0;

    TapSeries taps;
    TapSeries threeFingerTaps;
    bool doubleTap = false;
    bool threeFingerTripleTap = false;

    bool overUi = false;
    bool beganOverUi = false;
    bool previousOverUi = false;
    bool claimedByUi = false;
    std::int64_t claimFrame = -1;
};

} // namespace qeld
