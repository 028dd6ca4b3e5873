#include "docs/elements/video_audio_output.h"

#include "engine/video/video_clip.h"

namespace qeld {

VideoAudioOutput::VideoAudioOutput(const engine::SoundTrack& track, float volume)
    : track(track), sound(track.format, LATENCY_MS / 1000.0f) {
    sound.SetVolume(volume);
}

void VideoAudioOutput::Follow(double videoTime) {
    const auto room = static_cast<size_t>(sound.FreeFrames());
    if (room == 0)
        return;
    const size_t channels = track.format.channels;
    const size_t length = track.samples.size() / channels;
    // A long frame lets the sound run dry. What it missed is skipped, or it would lag from then on.
    cursor = std::min(std::max(cursor, static_cast<size_t>(videoTime * track.format.rate)), length);
    const size_t count = std::min(room, length - cursor);
    sound.Write(std::span(track.samples).subspan(cursor * channels, count * channels));
    cursor += count;
    sound.SetPaused(false);
}

} // namespace qeld
