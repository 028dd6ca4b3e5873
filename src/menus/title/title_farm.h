#pragma once

#include "engine/canvas/node.h"

namespace qeld {

// A picture of a floating farm, for the devices that save power by drawing no world behind the title.
class TitleFarm : public engine::Widget {
public:
    // It takes the room's height, keeps its shape and asks layout for nothing.
    static void AddTo(engine::Node room);

private:
    void Update() override;
};

} // namespace qeld
