#pragma once

#include "engine/audio/audio_device.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/sound_event.h"
#include "engine/base/math/math.h"

#include <optional>

namespace qeld::engine {

using SoundValues = std::map<std::string, float, std::less<>>;

// Where the player hears from.
struct Listener {
    Vec3 position{0};
    Vec3 right{1, 0, 0};
};

// One playing of an event: its voice, its fades, and how it follows parameters and position.
class SoundInstance {
public:
    struct Surroundings {
        const SoundValues& globalParameters;
        Listener listener;
        float volume = 1;
    };

    // `start` is a share of the clip's length.
    SoundInstance(const SoundEvent& event, float pitch, const AudioClip& clip, float start);
    SoundInstance(const SoundEvent& event, float pitch, std::unique_ptr<OggDecoder> stream);

    // The first call starts the sound. False once it has ended or faded out.
    bool Update(const Surroundings& surroundings, float deltaTime);
    void FadeOut() { isStopping = true; }

    const SoundEvent& event;
    Vec3 position{0};
    SoundValues parameters;

private:
    struct Tone {
        float volume = 1;
        float pitch = 1;
    };

    Tone ToneFor(const SoundValues& globalParameters) const;
    void AdvanceFade(float deltaTime);
    float Place(const Listener& listener);
    void FeedStream();

    Voice voice;
    std::unique_ptr<OggDecoder> stream;
    float basePitch;
    // None until it has started.
    std::optional<Tone> tone;
    float fade = 0;
    bool isStopping = false;
};

} // namespace qeld::engine
