/*
 * Switches scene objects off by comparing PlatformManager::CurrentPlatform() with the platforms
 * given at construction. One component does it in Start for a list of objects, the other in
 * OnEnable for its own owner, so the second acts again each time it is enabled.
 */
#pragma once

#include "engine/scene/object.h"
#include "platform/platform_manager.h"

#include <algorithm>
#include <vector>

namespace qeld {

// Deactivates some objects on one platform, once, when the scene starts.
class PlatformSpecificObjectDisabler : public engine::Component {
public:
    PlatformSpecificObjectDisabler(EPlatform platform, std::vector<engine::Ref<engine::Object>> objects)
        : platform(platform), objects(std::move(objects)) {}

    void Start() override {
        for (engine::Object* object : objects) {
            // Empty entries are skipped, and on another platform the objects keep the state they
            // had.
            if (object && platform == PlatformManager::CurrentPlatform())
                object->SetActive(false);
        }
    }

private:
    EPlatform platform;
    std::vector<engine::Ref<engine::Object>> objects;
};

// Keeps its own object inactive on some platforms.
class PlatformSpecificSelfDisabler : public engine::Component {
public:
    explicit PlatformSpecificSelfDisabler(std::vector<EPlatform> disallowed)
        : disallowed(std::move(disallowed)) {}

    void OnEnable() override {
        if (std::ranges::count(disallowed, PlatformManager::CurrentPlatform()) > 0)
            Owner().SetActive(false);
    }

private:
    std::vector<EPlatform> disallowed;
};

} // namespace qeld
