// Shows the tutorial overlay only while gameplay is on screen, and owns the game's time scale for the
// tutorial: the only writer of engine::Time::SetScale.
#pragma once

namespace qeld {

namespace engine {
class CanvasGroup;
class Object;
} // namespace engine

class Workspace;

class OverlayVisibility {
public:
    // Takes the fade group on the root, or adds one.
    OverlayVisibility(engine::Object& root, Workspace& workspace);

    bool Visible = true;

    // First in every frame of the tutorial; whether the overlay shows.
    bool Refresh();
    // Over the game screen and over the research tree, never over the game menu.
    bool GameplayVisible() const;
    // Switches the hit testing of every canvas under the root, inactive ones included.
    void SetTakesInput(bool takes);

    void SetStepTimeScale(float scale, bool overlayEnabled);
    // Every frame after Refresh: the step's scale while the overlay shows, else 1. A scale of 1 is not
    // written unless the overlay had changed it, so a scale that other code set stays untouched.
    void ApplyTimeScale(bool overlayEnabled);
    void RestoreTimeScale();

private:
    engine::Object& _root;
    Workspace& _workspace;
    engine::CanvasGroup& _group;
    float _stepTimeScale = 1;
    bool _timeScaleChanged = false;
};

} // namespace qeld
