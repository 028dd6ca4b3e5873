#pragma once

#include "engine/canvas/events/ray_setting.h"
#include "engine/canvas/widget.h"

namespace qeld::engine {

// Fades, locks or lets rays through everything at and below its object. Nested groups combine.
class CanvasGroup : public Widget {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    // Off, the Selectables below count as disabled.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    bool IgnoresParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    RaySetting<bool> blocksRays = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha = 1;
    bool interactable = true;
    bool ignoreParentGroups = false;
};

// Whether every group that governs the rectangle is interactable.
bool GroupsAllowInteraction(const RectTransform& rect);

} // namespace qeld::engine
