#pragma once

#include "engine/scene/component.h"

#include <string_view>

namespace qeld {

class ColoredButton;
class MainSim;

// Draws a new player's eye to the research button: it pulses from when the tutorial is over and there is hay
// to spend, until it has been pressed or loops are owned. The press is remembered in the save.
class FlashingButton : public engine::Component {
public:
    static constexpr std::string_view PRESSED_FLAG = "research button pressed";

    FlashingButton(ColoredButton& button, const MainSim& sim) : coloredButton(button), sim(sim) {}

protected:
    void OnCreated() override;
    void Update() override;

private:
    ColoredButton& coloredButton;
    const MainSim& sim;
};

} // namespace qeld
