#pragma once

#include "engine/base/ref.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/node.h"
#include "ui/scale/canvas_scalers.h"
#include "ui/theme/themed_graphic.h"

namespace qeld {

// What full-screen panels and popups share: a canvas of their own with a backdrop and a frame in the safe
// area, a place in the WindowStack, the back key, and the selection given back on closing.
//
// Add one to a node from AddPortCanvas. A subclass that overrides a component hook calls the base's; it
// builds its content into Frame() in OnCreated. Showing and hiding are immediate.
class StackedView : public ThemedWidget {
public:
    bool backCloses = true;
    engine::Ref<engine::Object> defaultSelection;

    bool IsOpen() const { return open; }
    bool Covered() const { return covered; }
    EShape Shape() const { return shapeScaler->Shape(); }
    ShapeCanvasScaler& ShapeScaler() const { return *shapeScaler; }
    engine::RectTransform& Frame() const { return *frame; }
    engine::RectTransform& SafeRect() const { return *safeRect; }

    // Does nothing when closed.
    void Close();

    // Off, the view shows and blocks rays, but its controls do not respond.
    bool TakesInput() const { return group->Interactable(); }
    void SetTakesInput(bool value);

    virtual bool CoversViewUnder() const { return true; }
    void SetCovered(bool value);

protected:
    void OpenView();

    // Every open view is told of the back key, covered or not.
    virtual void OnBack();
    virtual void OnClosed() {}

    // While open: after opening and after each change of shape, and otherwise once a frame.
    virtual void Arrange() = 0;
    virtual void KeepPlaced() = 0;

    engine::Graphic& Backdrop() const { return *backdrop; }

    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FitSafeRect() const;
    void FitAndArrange();
    void HandleShapeChanged();
    void ApplyVisibility() const;

    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<ShapeCanvasScaler> shapeScaler;
    engine::Ref<engine::Graphic> backdrop;
    engine::Ref<engine::RectTransform> safeRect;
    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::Object> selectionBefore;
    engine::Subscription shapeChanged;
    bool open = false;
    bool covered = false;
    bool takesInput = true;
};

} // namespace qeld
