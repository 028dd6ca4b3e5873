/*
 * Holds the object tree and advances it frame by frame: the clock moves, components update, tasks
 * resume, late hooks run, and the end of the frame frees what was destroyed and switches scenes.
 * Destruction is deferred through two lists that FreeDoomed empties, and a scene switch goes
 * through a single pending request, where a newer one replaces an older. The time functions read
 * the clock of the current world.
 */
#include "engine/scene/world.h"

#include "engine/base/profiler.h"

namespace qeld::engine {

World::World()
    : root(Object::CreateRoot()),
      persistent(&root->CreateChild("Persistent")),
      scenes(&root->CreateChild("Scenes")) {
    scenes->CreateChild("");
    Register();
}

World::~World() {
    // What the scenes' objects do as they go still finds the world.
    Clear();
    Unregister();
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
    builders[std::move(name)] = std::move(builder);
}

void World::LoadSceneAdditively(std::string_view name) {
    // Made before the lookup, so an unknown name still leaves an empty scene for ActiveScene to
    // return.
    Object& scene = scenes->CreateChild(std::string(name));
    const auto builder = builders.find(name);
    if (builder == builders.end())
        return LogError("There is no scene \"{}\".", name);
    CallLogged([&] { builder->second(scene); });
}

void World::LoadScene(std::string name, Activation activation) {
    pendingScene = {std::move(name), activation};
}

void World::ActivateHeldScene() {
    if (pendingScene)
        pendingScene->activation = Activation::AtEndOfFrame;
}

void World::AdvanceTime(float realSeconds) {
    ++clock.frame;
    clock.unscaledDelta = realSeconds;
    clock.unscaledNow += realSeconds;
    // The cap comes before the scale: at scale 2 a long frame gives twice MAX_DELTA_TIME. Unscaled
    // time is not capped.
    clock.delta = std::min(realSeconds, Time::MAX_DELTA_TIME) * clock.scale;
    clock.now += clock.delta;
}

void World::Update() {
    const ProfileSection section("World.Update");
    updateLoop.Run(&Component::Update);
    tasks.Resume();
    // This pass admits newcomers too, so a component that enters during an update or a task gets
    // LateUpdate as its first hook.
    updateLoop.Run(&Component::LateUpdate);
}

void World::EndFrame() {
    FreeDoomed();
    if (!pendingScene || pendingScene->activation == Activation::Held)
        return;
    // Cleared before the switch, so a LoadScene made while unloading or building waits for a later
    // EndFrame.
    const std::string name = std::exchange(pendingScene, std::nullopt)->name;
    UnloadScenes();
    // The empty scene stood in while the old ones went.
    ActiveScene().Destroy();
    LoadSceneAdditively(name);
}

void World::Step(float realSeconds) {
    AdvanceTime(realSeconds);
    Update();
    EndFrame();
}

void World::NotifyPause(bool paused) {
    Broadcast([&](Component& component) { component.OnApplicationPause(paused); });
}

void World::NotifyFocus(bool focused) {
    Broadcast([&](Component& component) { component.OnApplicationFocus(focused); });
}

void World::NotifyQuit() {
    Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

void World::Clear() {
    pendingScene.reset();
    UnloadScenes();
    persistent->DestroyChildren();
    FreeDoomed();
    tasks.EndAll();
}

void World::Broadcast(const std::function<void(Component&)>& hook) {
    for (Component* component : root->GetAllInChildren<Component>()) {
        if (component->Owner().IsActiveInHierarchy())
            CallLogged([&] { hook(*component); });
    }
}

void World::FreeDoomed() {
    // An OnDestroy may destroy more.
    while (!doomedComponents.empty() || !doomedObjects.empty()) {
        // Taking the list out lets a hook add to the member while this one is walked; the outer
        // loop picks up the additions.
        for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
            if (!component)
                continue;
            component->Finish();
            component->Owner().Remove(*component);
        }
        // Every object of the batch finishes its components before the first one expires, and the
        // objects are freed when the batch goes out of scope.
        const auto objects = std::exchange(doomedObjects, {});
        for (const auto& object : objects)
            object->FinishComponents();
        for (const auto& object : objects)
            object->ExpireTree();
    }
}

void World::UnloadScenes() {
    scenes->DestroyChildren();
    // Needed before FreeDoomed, whose OnDestroy hooks may ask for the active scene.
    scenes->CreateChild("");
    FreeDoomed();
}

float Time::DeltaTime() {
    return World::Inst()->clock.delta;
}

double Time::Now() {
    return World::Inst()->clock.now;
}

float Time::UnscaledDeltaTime() {
    return World::Inst()->clock.unscaledDelta;
}

double Time::UnscaledNow() {
    return World::Inst()->clock.unscaledNow;
}

std::int64_t Time::FrameCount() {
    return World::Inst()->clock.frame;
}

float Time::Scale() {
    return World::Inst()->clock.scale;
}

// Takes effect at the next AdvanceTime; the current frame's delta stays as it was.
void Time::SetScale(float scale) {
    World::Inst()->clock.scale = scale;
}

} // namespace qeld::engine
