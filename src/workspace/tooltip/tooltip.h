#pragma once

#include "core/timer_manager.h"
#include "engine/scene/component.h"
#include "workspace/tooltip/tooltip_accessor.h"
#include "workspace/tooltip/tooltip_panel.h"
#include "workspace/tooltip/tooltip_pointers.h"

namespace qeld {

class Workspace;

// The game screen's one tooltip: whose it is, when it shows and when it goes.
//
// Its target is an object with an ITooltipHandler, or the farm. A hover tooltip follows the resting mouse
// or finger. A staying one is opened by a tap, a click or a call, and lasts until a press elsewhere. Either
// ends when its target is destroyed or hidden. tooltip_pointers.h turns input into these requests, and
// tooltip_panel.h draws the result.
class Tooltip : public engine::Component {
public:
    // On a canvas of its own, so that it also serves the screens that hide the workspace. It enters itself in
    // the workspace's overlays.
    static Tooltip& AddTo(engine::Object& scene, Workspace& workspace, const AddTooltipText& addText);
    Tooltip(engine::Node canvas, Workspace& workspace, const AddTooltipText& addText);

    // A press on an object for which this answers true leaves a staying tooltip open.
    std::function<bool(const engine::Object&)> pressKeepsOpen;

    engine::Object* CurrentTarget() const { return target.Target(); }
    // Null without one. A change of its position or anchor shows in the same frame.
    TooltipInfo* Info() { return info ? &*info : nullptr; }
    const TooltipPanel& Panel() const { return panel; }
    float ScreenHeight() const { return panel.ScreenSize().y; }

    bool Stays() const { return staying && CurrentTarget(); }
    bool DocumentationStays() const { return Stays() && IsDocumentation(); }
    bool ShowsDocs() const { return info && !info->docs.empty() && panel.IsVisible(); }
    bool IsInsideTooltip(const engine::Object* object) const;
    // The selected object lies inside the panel.
    bool HoldsSelection() const;
    // The possible target under the mouse.
    engine::Object* HoveredObject() const;

    void ShowTapTooltip(engine::Object& newTarget);
    // Asks the target for its tooltip afresh.
    void UpdateTooltip();
    // Hides the panel; the target and its info stay.
    void CloseTooltip() { panel.SetVisible(false); }
    void DismissTooltip();

    // A press closes a hover tooltip until the pointer has left its target, or until this call.
    void ReleasePressCancel(const engine::Object& pressed);
    // Lets a mouse move on from a word whose tooltip stays.
    void ReplaceStayingWithHover(engine::Object& newTarget);

    void OpenDocs();
    // Whether a right click there belongs to a tooltip that shows, or that has only just closed.
    bool SecondaryClickOpensDocs(engine::Vec2 screenPosition) const;

    // The farm has no handler: it hands in its tooltip, or none, in every frame. True when that newly shows.
    bool SetTooltipImmediate(std::optional<TooltipInfo> farmInfo);
    bool CanShowTooltipImmediate() const;
    bool IsImmediateTooltip() const;

protected:
    void OnCreated() override;
    void Update() override;
    void LateUpdate() override;

private:
    friend class TooltipPointers;

    // The panel stays hidden until two frames agree on its size.
    struct Settling {
        int frames = 0;
        std::optional<engine::Vec2> lastMeasuredSize;
    };
    enum class Haptic { Tap, HeldPress };

    bool IsDocumentation() const { return info && info->documentation; }
    void UpdateHoverTarget(const TooltipAccessor& hovered);
    void CancelHoverTooltipOnPress(engine::Object* pressed);
    void KeepDocumentationOnLongPress(engine::Object* pressed);
    void NoteClosingDocs();

    void Retarget(const TooltipAccessor& newTarget);
    void CancelShowing();
    void ScheduleTooltip(bool wasVisible);
    void ShowAfterDelay(bool byTouch);
    bool SetTooltip(bool wasVisible);
    void RefreshButtons();
    void Settle();
    void ShowHaptic(Haptic haptic);

    Workspace& workspace;
    TooltipPanel panel;
    TooltipPointers pointers{*this};

    TooltipAccessor target;
    std::optional<TooltipInfo> info;
    bool staying = false;
    TimerManager::Handle delayedShow;
    std::optional<Settling> settling;

    engine::Ref<engine::Object> pressCancelledTarget;
    engine::Ref<engine::Object> closedDocsTarget;
    double closedDocsTime = 0;

    bool hapticGiven = false;
    bool tapHapticPending = false;
};

} // namespace qeld
