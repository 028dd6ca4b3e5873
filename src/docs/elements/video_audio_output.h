#pragma once

#include "engine/audio/raw_sound.h"

namespace qeld {

namespace engine {
struct SoundTrack;
}

// Plays a video's sound in step with its pictures. The track must outlive it.
class VideoAudioOutput {
public:
    // How much sound is handed over ahead of what is heard.
    static constexpr int LATENCY_MS = 50;

    explicit VideoAudioOutput(const engine::SoundTrack& track, float volume = 1);

    // Each frame in which the video plays, with the seconds it has played.
    void Follow(double videoTime);
    void Pause() { sound.SetPaused(true); }

private:
    const engine::SoundTrack& track;
    engine::RawSound sound;
    // The next sample frame to hand over.
    size_t cursor = 0;
};

} // namespace qeld
