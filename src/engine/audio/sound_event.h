#pragma once

#include "engine/base/math/curve.h"

#include <map>
#include <string>
#include <vector>

namespace qeld::engine {

class JsonView;

// How one named sound is played: an entry of assets/Sounds/events.json.
struct SoundEvent {
    // Multiplies volume and pitch by curves over a parameter of the instance, or else a global one. It does
    // nothing while neither is set, and neither does a curve without keys.
    struct Response {
        std::string parameter;
        Curve volume;
        Curve pitch;
    };

    std::string id;
    std::string group;
    // Recordings of the same sound. One is picked at random, never the same twice running.
    int takes = 1;
    float volume = 1;
    // The share by which the pitch may be off, either way.
    float pitchSpread = 0;
    // Panned and softened by its position.
    bool spatial = false;
    bool looping = false;
    // Decoded while it plays: for what is minutes long.
    bool streamed = false;
    // A one-shot that would be one too many is not played.
    int maxVoices = 3;
    float fadeIn = 0;
    float fadeOut = 0;
    std::vector<Response> responses;

    // "Sounds/till_0.ogg"
    std::string PathOf(int take) const;
};

using SoundBank = std::map<std::string, SoundEvent, std::less<>>;

// Throws JsonError for a mistake in the table, or a take whose file is missing.
SoundBank ReadSoundBank(const JsonView& table);
SoundBank LoadSoundBank();

} // namespace qeld::engine
