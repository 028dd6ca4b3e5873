#pragma once

#include "core/sound_effect_type.h"
#include "engine/audio/sound_event.h"

#include <array>
#include <string>

namespace qeld {

// Which event of the sound bank stands for each of the game's sounds: assets/SoundReferences.json.
struct SoundReferencesSO {
    // A sound that is missing would go unnoticed in play, so it is an error here: throws JsonError.
    static SoundReferencesSO Read(const engine::JsonView& table, const engine::SoundBank& bank);
    static SoundReferencesSO Load(const engine::SoundBank& bank);

    // By SoundEffectType.
    std::array<std::string, NUM_SOUND_EFFECT_TYPES> effects;
    std::string MenuMusic, MainMusic, Ambience, DroneSound, DroneMining;

    // The names of the mixer groups.
    std::string musicVCA, ambienceVCA, sfxVCA, uiVCA, droneVCA;
};

} // namespace qeld
