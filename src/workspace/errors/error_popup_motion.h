#pragma once

namespace qeld {

// The animation of an error notice: it grows out of its tip and shrinks back into it, fades when it is
// removed, and gives under a press on its close button.
class ErrorPopupMotion {
public:
    void Tick(float deltaTime);
    // Grows out of its tip while appearing, and shrinks back into it otherwise.
    void SetAppearing(bool value) { appearing = value; }
    void FadeOut() { fading = true; }
    void KeepShowing() { fading = false; }
    bool Closing() const { return fading; }
    void PressDown() { SetPressed(true); }
    void PressUp() { SetPressed(false); }

    // It has shrunk away, and may come back; it has faded, for good.
    bool IsAway() const { return presence <= 0; }
    bool HasFaded() const { return fading && fade <= 0; }

    float Alpha() const;
    // The share of its alpha that its presence gives.
    float PresenceAlpha() const;
    float PresenceScale() const;
    float PressScale() const;

private:
    void SetPressed(bool held);
    float Press() const;

    bool appearing = false;
    bool fading = false;
    float presence = 0;
    float fade = 1;
    bool pressHeld = false;
    float pressFrom = 0;
    float pressTime = 0;
};

} // namespace qeld
