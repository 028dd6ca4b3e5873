#pragma once

#include "engine/audio/audio_device.h"

#include <optional>

namespace qeld::engine {

// A sound whose samples its owner supplies as it plays, such as the track of a video. It belongs to no
// mixer group, but is muted with the rest. It must not outlive the AudioSystem.
//
// Each frame, write as many frames as there is room for. Without a sound device there is never room.
class RawSound {
public:
    // It starts paused, and holds at most `capacitySeconds` of samples ahead of what is heard.
    RawSound(SampleFormat format, float capacitySeconds);

    int FreeFrames();
    void Write(std::span<const float> samples);

    void SetPaused(bool value);
    void SetVolume(float volume);

private:
    SampleFormat format;
    int capacity;
    bool paused = true;
    std::optional<Voice> voice;
};

} // namespace qeld::engine
