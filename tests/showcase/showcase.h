#pragma once

#include "engine/canvas/node.h"

namespace qeld::engine {

class Label;

// One scene with a bit of all that the engine draws: a field of lit instances behind a sliced panel with
// nested layouts and a clipped list of rich text in three scripts. The list scrolls, the button counts its
// clicks and the space bar turns the field.
class Showcase : public Component {
public:
    static constexpr int FIELD_SIDE = 50;

    Ref<ScrollView> list;
    Ref<Label> counter;

private:
    void OnCreated() override;
    void Update() override;

    void AddCamera();
    void AddHeader(Node header);
    void AddList(Node room);

    int clicks = 0;
    float fieldAngle = 30;
};

} // namespace qeld::engine
