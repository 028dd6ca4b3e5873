#pragma once

#include "engine/canvas/node.h"
#include "ui/widgets/templates.h"

#include <functional>
#include <optional>

namespace qeld {

class ColoredButton;

// In the order in which they stand. Their objects have these names.
enum class MainButton { Plus, Info, Research, Search, Menu };

// The game screen's main buttons. The row is built for landscape, in the top right corner of the safe area.
class ButtonRow : public engine::Widget {
public:
    static constexpr float BUTTON_SIZE = 60;
    static constexpr float GAP = BUTTON_SIZE / 4;
    static constexpr style::ButtonSize BUTTON{
        .height = BUTTON_SIZE, .corner = 14, .fontSize = 22, .iconSize = 36};

    static ButtonRow& Build(engine::Node hudCanvas);
    // Lets a button also take a finger that lands up to half a gap beside it. That keeps the target at 7 mm
    // on a phone held sideways, where the interface is drawn smaller.
    static void ExtendReach(engine::Node button);

    // Around the active buttons on the screen, without the warning icon. None when there are none.
    std::optional<engine::Rect> ButtonsWorldRect() const;

    // Whoever provides a button's action adds it, in any order.
    ColoredButton& AddButton(MainButton which, std::function<void()> action);
    // Null until it has been added.
    ColoredButton* Find(MainButton which) const;

private:
    std::vector<MainButton> added;
};

} // namespace qeld
