/*
 * Brings a component's hooks in line with its own state and its object's: changes go through
 * SyncRunning, which calls OnEnable or OnDisable only when the outcome differs.
 */
#include "engine/scene/component.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace qeld::engine {

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

void Component::SetEnabled(bool value) {
    enabled = value;
    SyncRunning();
}

void Component::Destroy() {
    if (destroyed)
        return;
    destroyed = true;
    SyncRunning();
    World::Inst()->doomedComponents.push_back(this);
}

void Component::SyncRunning() {
    // `created` is tested first because the owner is still null until Object::Attach sets it.
    const bool shouldRun = created && enabled && !destroyed && owner->IsActiveInHierarchy();
    if (shouldRun == running)
        return;
    // Stored before the hook runs, so that a hook that calls SetEnabled is compared with the new
    // state.
    running = shouldRun;
    if (running && hasFrameHooks)
        World::Inst()->updateLoop.Enter(*this);
    CallLogged([&] { running ? OnEnable() : OnDisable(); });
}

void Component::Finish() {
    if (!std::exchange(created, false))
        return;
    destroyed = true;
    CallLogged([&] { OnDestroy(); });
    subscriptions.clear();
}

} // namespace qeld::engine
