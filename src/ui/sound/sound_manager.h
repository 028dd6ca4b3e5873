#pragma once

#include "core/sound_effect_type.h"
#include "engine/base/math/math.h"
#include "engine/base/ref.h"
#include "engine/base/singleton.h"
#include "engine/scene/object.h"
#include "ui/sound/audio_event_manager.h"
#include "ui/sound/ui_sounds.h"

namespace qeld {

// Starts the game's sound, plays what the simulation thread asks for, and mutes the game in the
// background when the player wants that.
//
// The queue of requests is static, because a simulation thread can outlive the scene's manager.
class SoundManager : public engine::Component, public engine::Singleton<SoundManager> {
public:
    // `sceneScaler` places the farm in the world; the player hears from `camera`.
    SoundManager(engine::Object& sceneScaler, engine::Object& camera);
    ~SoundManager() override;

    // These two may be called from any thread. Without a manager, or muted, a request is dropped.
    static void EnqueueSound(SoundEffectType effect, engine::Vec3 localPosition);
    static bool IsThrottled();

    // Where a sound at a farm-local position is placed in the world: on the line from the camera to
    // its source, at a distance that does not depend on the zoom's scale.
    static engine::Vec3 ZoomAdjustedPosition(engine::Vec3 localPosition);

    void OnCreated() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void UpdateBackgroundMute();

    engine::Ref<engine::Object> sceneScaler;
    engine::Ref<engine::Object> camera;
    bool hasFocus = true;
};

} // namespace qeld
