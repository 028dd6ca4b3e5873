#pragma once

#include "ui/panels/frame_placement.h"
#include "ui/panels/stacked_view.h"

#include <vector>

namespace qeld {

class SimpleButton;

// Base of every centred popup: a card over a tinted backdrop. The frame is a column whose width the base
// sets and whose height follows what a subclass puts in it.
class CloudSavePopup : public StackedView {
public:
    struct Settings {
        PopupMetrics metrics;
        PortColor backdropColor = PortColor::MenuBackdrop;
        float backdropAlpha = 0.6f;
        float overMenuBackdropAlpha = 0.6f;
        bool dimsGameBehind = false;     // always uses the alpha for over the menu
        bool belongsToViewUnder = false; // leaves that view showing
    };

    // A tap that was meant for what lay under the popup must not answer it.
    static constexpr double PRESS_GUARD_SECONDS = 0.3;

    CloudSavePopup() = default;
    explicit CloudSavePopup(const Settings& settings) : settings(settings) {}

    // Fill the content first.
    void Show();

    bool JustOpened() const;

    // For when the content has changed its size.
    void PlaceFrameForContentNow();

    bool CoversViewUnder() const override { return !settings.belongsToViewUnder; }

protected:
    // The button ignores presses just after each Show.
    void Guard(SimpleButton& button);

    // After opening and after each change of shape, with the frame placed.
    virtual void OnShapeChanged(EShape) {}
    virtual float ContentWidth() const { return UNLIMITED; }

    void OnCreated() override;
    void ApplyTheme(const ColorTheme& theme) override;
    void KeepPlaced() override { PlaceFrame(); }

private:
    // On opening and on each change of shape.
    void Arrange() override;
    void PlaceFrame();
    void PlaceFrameForContent();
    void ApplyBackdrop(const ColorTheme& theme);
    void GuardButtons();

    Settings settings;
    std::vector<engine::Ref<SimpleButton>> guardedButtons;
    std::optional<double> openedAt;
    engine::Subscription backdropChanged;
};

} // namespace qeld
