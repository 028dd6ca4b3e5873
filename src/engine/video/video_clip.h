#pragma once

#include "engine/audio/audio_device.h"
#include "engine/base/math/color.h"
#include "engine/base/math/math.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace qeld::engine {

class TheoraDecoder;

struct VideoError : std::runtime_error {
    using runtime_error::runtime_error;
};

struct SoundTrack {
    SampleFormat format;
    std::vector<float> samples;
};

// An Ogg Theora file, ready to play. It may be opened on any thread and then handed to another.
//
// Clips are short, so the packed pictures stay in memory and the sound is decoded at once. Damage past the
// headers costs only the pictures and the sound that it touches.
class VideoClip {
public:
    // Throws VideoError when there are no pictures to be had.
    explicit VideoClip(std::string_view fileBytes);
    VideoClip(VideoClip&&) noexcept;
    ~VideoClip();

    Vec2i Size() const;
    double FramesPerSecond() const;
    int FrameCount() const;

    // Fills `pixels` with Size() texels, row by row from the bottom left. A frame builds on those before it,
    // so going back decodes from the beginning.
    void ReadFrame(int index, std::span<Color32> pixels);

    // The first Vorbis track; none in a silent clip.
    const std::optional<SoundTrack>& Sound() const { return sound; }

private:
    std::unique_ptr<TheoraDecoder> pictures;
    std::optional<SoundTrack> sound;
};

} // namespace qeld::engine
