#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace qeld::engine {

// The enabled components that have per-frame hooks, in execution order. One that is enabled during a pass
// joins, and starts, before the next pass.
class UpdateLoop {
public:
    void Enter(Component& component);
    void Run(void (Component::*hook)());

private:
    struct Entry {
        Ref<Component> component;
        int order = 0;
    };

    void AdmitNewcomers();
    void DropStopped();

    std::vector<Entry> entries;
    std::vector<Entry> newcomers;
};

} // namespace qeld::engine
