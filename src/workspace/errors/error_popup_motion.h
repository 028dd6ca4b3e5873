#pragma once

namespace qeld {

// The animation of an error notice: it grows out of its tip and shrinks back into it, fades when it is
// removed, and gives under a press on its close button.
class ErrorPopupMotion {
public:
    bool appearing = false;
    bool fading = false;

    void Tick(float deltaTime);
    void SetPressed(bool held);

    // It has shrunk away, and may come back; it has faded, for good.
    bool IsAway() const { return presence <= 0; }
    bool HasFaded() const { return fading && fade <= 0; }

    float Alpha() const;
    float PresenceScale() const;
    float PressScale() const;

private:
    float Press() const;

    float presence = 0;
    float fade = 1;
    bool pressHeld = false;
    float pressFrom = 0;
    float pressTime = 0;
};

} // namespace qeld
