/*
 * Decodes a whole Vorbis stream into interleaved samples between -1 and 1. A decoder object first
 * takes the three header packets, which set up the synthesis state, and then the audio packets in
 * order, appending what the library has ready after each. One refused header gives up the track,
 * whereas a refused audio packet just adds nothing.
 */
#include "engine/video/vorbis_decoder.h"

#include <vorbis/codec.h>

namespace qeld::engine {
namespace {

constexpr size_t HEADER_COUNT = 3;
// Some six minutes of stereo. Silence packs so well that a small file could otherwise fill the memory.
constexpr size_t MAX_SAMPLES = size_t{1} << 25;

class VorbisDecoder {
public:
    VorbisDecoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    VorbisDecoder(const VorbisDecoder&) = delete;
    // The reverse of the setup, as the block and the synthesis state refer to what is cleared
    // after them. Both start zeroed, so clearing them also works when the headers were refused.
    ~VorbisDecoder() {
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&state);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    bool ReadHeaders(std::span<const OggPacket> headers) {
        for (const OggPacket& header : headers) {
            ogg_packet packet = header.View();
            if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0)
                return false;
        }
        return vorbis_synthesis_init(&state, &info) == 0 && vorbis_block_init(&state, &block) == 0;
    }

    SampleFormat Format() const { return {info.channels, static_cast<int>(info.rate)}; }

    void Append(const OggPacket& source, std::vector<float>& samples) {
        ogg_packet packet = source.View();
        if (vorbis_synthesis(&block, &packet) != 0 || vorbis_synthesis_blockin(&state, &block) != 0)
            return;
        float** channels = nullptr;
        // The first audio packet yields no samples, because blocks overlap and output needs two of
        // them.
        const int frames = vorbis_synthesis_pcmout(&state, &channels);
        for (int frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < info.channels; ++channel)
                samples.push_back(std::clamp(channels[channel][frame], -1.0f, 1.0f));
        }
        // Marks the samples as taken; otherwise the library would offer them again.
        vorbis_synthesis_read(&state, frames);
    }

private:
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state state{};
    vorbis_block block{};
};

} // namespace

std::optional<SoundTrack> DecodeVorbis(const OggStream& stream) {
    VorbisDecoder decoder;
    if (stream.size() < HEADER_COUNT || !decoder.ReadHeaders(std::span(stream).first(HEADER_COUNT)))
        return std::nullopt;
    SoundTrack track{decoder.Format()};
    // The limit counts the samples of all channels and is tested between packets, so the last
    // packet may overshoot it.
    for (size_t index = HEADER_COUNT; index < stream.size() && track.samples.size() < MAX_SAMPLES; ++index)
        decoder.Append(stream[index], track.samples);
    if (track.samples.empty())
        return std::nullopt;
    return track;
}

} // namespace qeld::engine
