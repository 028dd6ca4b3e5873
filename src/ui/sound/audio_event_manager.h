#pragma once

#include "core/sound_effect_type.h"
#include "engine/base/math/math.h"

#include <span>
#include <string_view>

namespace qeld {

struct SoundReferencesSO;

// What the player is looking at; the music and the ambience follow it.
enum class AudioGameState { Menu = 0, Play = 1, Research = 2 };

struct DroneSoundParams {
    float speed = 0;
    engine::Vec3 position{0}; // in the world, from SoundManager::ZoomAdjustedPosition
    bool mining = false;
};

// Everything that the game plays: effects, music, ambience and the drones' loops. Main thread only.
//
// It starts once per AudioSystem and outlives scene loads, so the music does not start over with them.
// Every call is harmless before GameStart.
class AudioEventManager {
public:
    // Starts the ambience and the menu music. Only the first call counts.
    static void GameStart(const SoundReferencesSO& references);
    static bool IsStarted();

    static void PlaySound(SoundEffectType effect, engine::Vec3 position);
    static void PlaySound(SoundEffectType effect, engine::Vec3 position, std::string_view parameterName,
                          float parameterValue);

    // The menu music gives way to the main music.
    static void CloseMenu();

    // Called every frame with one entry per sounding drone; the loops follow their number.
    static void UpdateDroneParams(std::span<const DroneSoundParams> drones);

    static void zoomLevelField(float zoom);
    static void SetGameSpeedParam(float speed);
    static void SetGameStateParam(AudioGameState state);
    static void SetIsAboveGroundParam(bool isAboveGround);

    // Gives each mixer group the volume of its option, times the option "volume".
    static void SetVolume();
};

} // namespace qeld
