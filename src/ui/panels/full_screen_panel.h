#pragma once

#include "ui/panels/frame_placement.h"
#include "ui/panels/stacked_view.h"

namespace qeld {

namespace engine {
class Label;
}

// Base of the screens that take over the whole display. The frame is a column that starts with the title
// and a back button; the base keeps it placed, and a subclass adds its content below.
class FullScreenPanel : public StackedView {
public:
    explicit FullScreenPanel(std::string titleKey, const PanelMetrics& metrics = {})
        : titleKey(std::move(titleKey)), metrics(metrics) {}

    void Open() { OpenView(); }

    engine::Label& Title() const { return *title; }

    // Whether the frame has room for the wide layout.
    bool Wide();

    // Keeps the frame above this screen y, as for a keyboard; 0 for none. True when that is a change.
    bool SetBottomCover(float screenY);

    void PlaceFrameAgain();

protected:
    // After opening, a change of shape, and a change of Wide: the place to rearrange the content.
    virtual void OnLayoutChanged() {}

    virtual float WideFrom() const { return metrics.wideFrom; }
    virtual float MaxWidth(EShape shape) const { return metrics.MaxWidth(shape); }
    virtual float ContentWidth(bool /*wide*/) const { return UNLIMITED; }
    virtual float ContentHeight() const;

    void OnCreated() override;
    void ApplyTheme(const ColorTheme& theme) override;

private:
    // All that a placement depends on, apart from the content.
    struct Room {
        EShape shape;
        engine::Vec2 size;
        float maxWidth;

        bool operator==(const Room&) const = default;
    };

    void Arrange() override;
    void KeepPlaced() override;
    Room CurrentRoom() const;
    float HeightLimit(float frameWidth, bool widthCapped) const;
    void LayOut();

    std::string titleKey;
    PanelMetrics metrics;
    engine::Ref<engine::Label> title;
    engine::Subscription backClicked;
    std::optional<Room> placedFor;
    float placedForContent = 0;
    float bottomCover = 0;
    bool wide = false;
    bool laidOutWide = false;
};

} // namespace qeld
