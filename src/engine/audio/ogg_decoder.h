#pragma once

#include "engine/audio/audio_device.h"

#include <string>
#include <vector>

struct stb_vorbis;

namespace qeld::engine {

// Reads the samples of an Ogg Vorbis file piece by piece.
class OggDecoder {
public:
    // Throws std::runtime_error for what is not mono or stereo Vorbis.
    explicit OggDecoder(std::string fileBytes);
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    SampleFormat Format() const { return format; }

    // The next samples, valid until the next call. Empty at the end.
    std::span<const float> Read();
    std::vector<float> ReadAll();
    void Rewind();

private:
    std::string bytes;
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> vorbis;
    SampleFormat format;
    std::vector<float> samples;
};

} // namespace qeld::engine
