#pragma once

#include "engine/canvas/widget.h"
#include "menus/title/title_layout.h"

namespace qeld {

namespace engine {
class LinearLayoutGroup;
}

class ShapeCanvasScaler;

// Fits the title page to the screen in every frame. It lies on the page's root canvas.
class TitleScreenFit : public engine::Widget {
public:
    struct Parts {
        // In the middle of the safe area, which is its parent.
        engine::LinearLayoutGroup& column;
        // Children of the column: the opening through which the farm shows, the buttons, and the code's
        // place.
        engine::RectTransform& farmRoom;
        engine::RectTransform& menu;
        engine::RectTransform& codeWindowRoom;
        // Small buttons, right-aligned in the safe area's lower right corner. This places them.
        engine::RectTransform& socials;
    };

    explicit TitleScreenFit(const Parts& parts);

private:
    void OnEnable() override { laidOut = false; }
    void LateUpdate() override;

    engine::RectTransform& SafeRect() const;
    ShapeCanvasScaler& Scaler() const;
    engine::Vec2 RoomAtPlayerSize() const;
    TitleMeasures Measure() const;
    // Below 1 shrinks the canvas.
    void FitSize(float size) const;
    void SetLift(float lift) const;
    // Transparent until the page has been fitted once.
    void ShowMenuUi(bool shown) const;

    void PlaceSocials(const TitleLayout& layout) const;
    // A column up from the corner, else a row.
    void StackSocials(bool stack) const;
    void AlignSocialsWithMenu() const;
    bool RowOverMenu() const;
    engine::Rect SocialsRow() const;
    engine::Vec2 ArrangeSocials(engine::Axis axis, bool lay) const;
    engine::Vec2 StandingPoint(const TitleLayout& layout) const;

    Parts parts;
    float authoredLift;
    engine::Vec2 socialsPosition;
    bool laidOut = false;
};

} // namespace qeld
