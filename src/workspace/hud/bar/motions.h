// The timing of the two things that come and go above the main buttons. Times are real seconds.
#pragma once

namespace qeld {

class ExecutionBarMotion {
public:
    static constexpr float SLIDE_SECONDS = 0.25f;
    static constexpr float HOLD_SECONDS = 0.3f;

    void Tick(float deltaTime, bool wanted);
    // The bar stands still for a moment, so that the player sees the press before it leaves.
    void StopPressed();
    void HideNow() { *this = {}; }

    // From 0, hidden, to 1, at rest.
    float Shown() const;
    // The share of its slot that the bar takes, when its whole slide is that many slots long.
    float SlotShown(float slideInSlots) const;
    bool Entering() const { return entering; }
    bool Holding() const { return holdLeft > 0; }

private:
    float progress = 0;
    float holdLeft = 0;
    bool entering = false;
};

// The button is called for once the view has rested on nothing, and stays until something is in view.
class RecenterViewMotion {
public:
    static constexpr float REST_SECONDS = 0.3f;
    static constexpr float FADE_SECONDS = 0.2f;

    void Tick(float deltaTime, bool nothingInView, bool viewMoving);
    void Pressed();
    void HideNow() { *this = {}; }

    float Shown() const;
    bool Pressable() const { return wanted && fade > 0; }

private:
    float fade = 0;
    float rested = 0;
    bool wanted = false;
};

} // namespace qeld
