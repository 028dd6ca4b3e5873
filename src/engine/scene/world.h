#pragma once

#include "engine/base/singleton.h"
#include "engine/scene/object.h"
#include "engine/scene/task_scheduler.h"
#include "engine/scene/time.h"
#include "engine/scene/update_loop.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace qeld::engine {

// The scene tree and its frame.
//
// A scene is a function that builds objects under a root. One is the active scene; others may be loaded
// beside it, and all of them go when another takes over. What lies under Persistent() stays.
class World : public Singleton<World> {
public:
    using SceneBuilder = std::function<void(Object& root)>;

    World();
    ~World();

    Object& Root() const { return *root; }
    Object& Persistent() const { return *persistent; }
    // The root of the active scene. Before the first load that is an empty scene without a name.
    Object& ActiveScene() const { return *scenes->Children().front(); }

    void RegisterScene(std::string name, SceneBuilder builder);
    void LoadSceneAdditively(std::string_view name);
    // Replaces the loaded scenes at the end of the frame. Everything in them is disabled before anything is
    // destroyed. A held load waits until ActivateHeldScene.
    enum class Activation { AtEndOfFrame, Held };
    void LoadScene(std::string name, Activation activation = Activation::AtEndOfFrame);
    void ActivateHeldScene();

    // A frame is Update, then EndFrame, with the host drawing in between. Step does both.
    void AdvanceTime(float realSeconds);
    void Update();
    void EndFrame();
    void Step(float realSeconds);

    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

    // Destroys every object and ends every task, while the engine's services are still there.
    void Clear();

    TaskScheduler tasks;

private:
    friend class Component;
    friend class Object;
    friend class Time;

    struct PendingScene {
        std::string name;
        Activation activation;
    };

    struct Clock {
        float scale = 1;
        float delta = 0;
        float unscaledDelta = 0;
        double now = 0;
        double unscaledNow = 0;
        std::int64_t frame = 0;
    };

    void Broadcast(const std::function<void(Component&)>& hook);
    void FreeDoomed();
    void UnloadScenes();

    Clock clock;
    UpdateLoop updateLoop;
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::optional<PendingScene> pendingScene;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<std::unique_ptr<Object>> doomedObjects;
    std::unique_ptr<Object> root;
    Object* persistent = nullptr;
    Object* scenes = nullptr;
};

} // namespace qeld::engine
