#pragma once

#include "engine/canvas/widgets/button.h"
#include "ui/theme/themed_graphic.h"
#include "ui/widgets/tooltip_info.h"

namespace qeld {

namespace engine {
class Image;
class Label;
} // namespace engine

// Gives the engine's button on its object the theme's colours, sounds, a tooltip and an optional hold
// action. Windows, bars and the research tree use it.
class ColoredButton : public ThemedWidget,
                      public engine::IHoverHandler,
                      public engine::IPressHandler,
                      public ITooltipHandler {
public:
    ColoredButton(engine::Button& button, engine::Label* nameText, engine::Image* icon);

    engine::Button& button;
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Image> icon;

    engine::Event<>& OnClick() { return button.clicked; }

    // Raised when a press has lasted `holdDuration` seconds of real time; never when that is not positive.
    engine::Event<> onHeld;
    float holdDuration = 0;

    // Without a position the tooltip goes to the pointer.
    engine::Ref<engine::RectTransform> tooltipPos;
    TooltipInfo::Anchor tooltipAnchor = TooltipInfo::Anchor::Auto;
    // A tooltip beside the button, or above the portrait button row, stays off this while it shows.
    engine::Ref<engine::RectTransform> tooltipKeepClear;

    bool pressSoundWhenNotInteractable = false;

    bool Interactable() const { return button.Interactable(); }
    void SetInteractable(bool value) { button.SetInteractable(value); }

    // While running it takes the theme's execution colours.
    bool IsRunning() const { return running; }
    void SetRunning(bool value);

    void SetText(std::u16string_view text);
    void SetOverrideColors(std::optional<engine::StateColors> colors);

    // From 1, the normal colour, to 2, the pressed colour at rest; for flashing.
    void UpdateColor(float brightness);

    // Drops any hover or press tint at once.
    void ShowRestingLook();

    // A localisation key. A tooltip that is showing follows.
    void SetTooltipDescription(std::string_view key);
    // What a press of the button could not do, and why: the next tooltip of the button says it at once in
    // place of the description, which comes back once that tooltip has gone.
    void SetTooltipNotice(std::string_view key) { tooltipNotice = key; }

    std::optional<TooltipInfo> GetTooltipInfo(std::function<void()> updateTooltip) override;
    void TooltipGone() override {
        updateTooltipCallback = nullptr;
        tooltipNotice.clear();
    }

    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent&) override { holdEndsAt.reset(); }

protected:
    void ApplyTheme(const ColorTheme& theme) override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<engine::Rect> SiblingButtons() const;

    std::string tooltipDescription;
    std::string tooltipNotice;
    std::function<void()> updateTooltipCallback;
    std::optional<engine::StateColors> overrideColors;
    std::optional<double> holdEndsAt;
    bool running = false;
};

// Puts a lip under the engine's button on its object and sinks the button into it while pressed. The
// button's target graphic must be an image on a child; add this once all the children are there.
class RaisedColoredButton : public engine::Widget,
                            public engine::IHoverHandler,
                            public engine::IPressHandler {
public:
    static constexpr float STICK_OUT = 6;
    static constexpr float PUSH_FRACTION = 0.7f;

    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;

protected:
    void OnCreated() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Refresh();
    void RaiseContent(float distance);

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> shadow;
    bool pointerDown = false;
    bool pointerInside = false;
    float pushDepth = 0;
};

// Plays the press sound and vibration for the engine's control on its object.
class PressFeedback : public engine::Widget, public engine::IPressHandler {
public:
    void OnPointerDown(engine::PointerEvent& event) override;
};

} // namespace qeld
