/*
 * Runs one hook over the running components in ascending order value. Entering only queues a
 * component; each pass first drops the stopped ones, then sorts the queue in and starts what is
 * new, so a hook that enables others does not disturb the list being walked.
 */
#include "engine/scene/update_loop.h"

#include <algorithm>

namespace qeld::engine {

void UpdateLoop::Enter(Component& component) {
    if (!std::exchange(component.inUpdateLoop, true))
        newcomers.push_back({component, component.ExecutionOrder()});
}

void UpdateLoop::Run(void (Component::*hook)()) {
    DropStopped();
    AdmitNewcomers();
    for (const Entry& entry : entries) {
        Component* component = entry.component;
        if (component && component->running && component->started)
            CallLogged([&] { (component->*hook)(); });
    }
}

void UpdateLoop::AdmitNewcomers() {
    // A Start may enable further components.
    while (!newcomers.empty()) {
        std::vector<Entry> admitted = std::exchange(newcomers, {});
        std::ranges::stable_sort(admitted, {}, &Entry::order);
        for (const Entry& entry : admitted) {
            Component* component = entry.component;
            if (!component)
                continue;
            // One that stopped while queued is dropped with its flag cleared, so a later Enter
            // queues it again.
            component->inUpdateLoop = component->running;
            if (!component->running)
                continue;
            // Going in after its equals keeps components of equal order in the order they entered.
            entries.insert(std::ranges::upper_bound(entries, entry.order, {}, &Entry::order), entry);
            if (!std::exchange(component->started, true))
                CallLogged([&] { component->Start(); });
        }
    }
}

void UpdateLoop::DropStopped() {
    std::erase_if(entries, [](const Entry& entry) {
        Component* component = entry.component;
        if (component)
            component->inUpdateLoop = component->running;
        return !component || !component->running;
    });
}

} // namespace qeld::engine
