#pragma once

#include "engine/base/event.h"
#include "engine/base/ref.h"

#include <vector>

namespace qeld::engine {

class Object;
class Transform;

// One piece of an object's behaviour, made by Object::Add. All hooks run on the main thread, and a failure
// in one is logged and ends only that call.
class Component : public Referable {
public:
    // Not yet in the constructor: do what needs the object in OnCreated.
    Object& Owner() const { return *owner; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy: between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return running; }

    // Disables this component at once and removes it from its object at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }

    // Holds a subscription until this component is destroyed.
    void Keep(Subscription subscription) { subscriptions.push_back(std::move(subscription)); }

    // Inside Add, also on an inactive object.
    virtual void OnCreated() {}
    virtual void OnEnable() {}
    // Once, before the first update, when whoever built the object has finished.
    virtual void Start() {}
    virtual void Update() {}
    // After every Update and the frame's tasks.
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // Every object that goes with this one is still whole here. In the destructor they may be gone.
    virtual void OnDestroy() {}
    // This object or one of its ancestors got another parent.
    virtual void OnParentChanged() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Lower numbers start and update first; within one number, those enabled first.
    virtual int ExecutionOrder() const { return 0; }

private:
    friend class Object;
    friend class UpdateLoop;
    friend class World;

    void SyncRunning();
    void Finish();

    Object* owner = nullptr;
    std::vector<Subscription> subscriptions;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool destroyed = false;
    bool started = false;
    // Whether the class overrides Start, Update or LateUpdate. Most widgets do not, and cost a frame nothing.
    bool hasFrameHooks = false;
    bool inUpdateLoop = false;
};

} // namespace qeld::engine
