/*
 * Decodes Ogg Vorbis from bytes in memory into one reused block of interleaved floats. Read
 * advances through the file, ReadAll repeats it until it comes back empty, and Rewind returns to
 * the start.
 */
#include "engine/audio/ogg_decoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <stdexcept>

namespace qeld::engine {
namespace {

constexpr size_t FRAMES_PER_READ = 4096;

} // namespace

// The decoder reads straight from bytes without copying them, so bytes is declared first: it is
// filled before vorbis opens and destroyed after it closes.
OggDecoder::OggDecoder(std::string fileBytes)
    : bytes(std::move(fileBytes)),
      vorbis(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<int>(bytes.size()), nullptr, nullptr),
             stb_vorbis_close) {
    if (!vorbis)
        throw std::runtime_error("it is not an Ogg Vorbis file");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels > 2)
        throw std::runtime_error("it has more than two channels");
    format = {info.channels, static_cast<int>(info.sample_rate)};
    samples.resize(FRAMES_PER_READ * static_cast<size_t>(format.channels));
}

std::span<const float> OggDecoder::Read() {
    // Takes the room in floats but returns frames for each channel, and 0 at the end.
    const int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), format.channels, samples.data(),
                                                                static_cast<int>(samples.size()));
    return std::span(samples).first(static_cast<size_t>(frames * format.channels));
}

// Begins where the last Read stopped, so it gives the whole file only on a fresh or rewound
// decoder.
std::vector<float> OggDecoder::ReadAll() {
    std::vector<float> all;
    for (auto piece = Read(); !piece.empty(); piece = Read())
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

void OggDecoder::Rewind() {
    stb_vorbis_seek_start(vorbis.get());
}

} // namespace qeld::engine
