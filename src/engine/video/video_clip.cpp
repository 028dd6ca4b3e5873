/*
 * Opens a clip by finding its Theora and Vorbis streams, and passes the picture calls on to the
 * Theora decoder. A file without a Theora stream throws, while one without usable sound just has
 * none.
 */
#include "engine/video/video_clip.h"

#include "engine/video/theora_decoder.h"
#include "engine/video/vorbis_decoder.h"

namespace qeld::engine {
namespace {

constexpr std::string_view THEORA_SIGNATURE = "\x80theora";
constexpr std::string_view VORBIS_SIGNATURE = "\x01vorbis";

} // namespace

VideoClip::VideoClip(std::string_view fileBytes) {
    std::vector<OggStream> streams = ReadOggStreams(fileBytes);
    OggStream* theora = FindStream(streams, THEORA_SIGNATURE);
    if (!theora)
        throw VideoError("it is no Ogg Theora file");
    // The moved stream is left empty, and the search for sound passes over empty streams.
    pictures = std::make_unique<TheoraDecoder>(std::move(*theora));
    if (const OggStream* vorbis = FindStream(streams, VORBIS_SIGNATURE))
        sound = DecodeVorbis(*vorbis);
}

// Defaulted here, where `TheoraDecoder` is a complete type and can be deleted.
VideoClip::VideoClip(VideoClip&&) noexcept = default;
VideoClip::~VideoClip() = default;

Vec2i VideoClip::Size() const {
    return pictures->Size();
}

double VideoClip::FramesPerSecond() const {
    return pictures->FramesPerSecond();
}

int VideoClip::FrameCount() const {
    return pictures->FrameCount();
}

void VideoClip::ReadFrame(int index, std::span<Color32> pixels) {
    pictures->ReadFrame(index, pixels);
}

} // namespace qeld::engine
