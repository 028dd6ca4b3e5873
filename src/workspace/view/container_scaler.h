#pragma once

#include "engine/canvas/widget.h"

namespace qeld {

// Sizes the windows' container to the windows plus a margin, and centres it on them.
//
// Measuring changes the content position and the anchored position of every child, the farm's marker
// included, by opposite amounts: nothing moves on the screen.
class ContainerScaler : public engine::Widget {
public:
    void UpdateSize();
    // After a change of zoom.
    void UpdateMarginSize(float zoom);

private:
    engine::Vec2 Margin() const;

    // Of the windows' bounds, as last measured.
    engine::Vec2 rectSize{0};
};

} // namespace qeld
