/*
 * Passes its owner's samples on to a single voice, which exists only for a playable format and an
 * open device; without it, calls have no audible effect.
 */
#include "engine/audio/raw_sound.h"

#include "engine/audio/audio_system.h"

namespace qeld::engine {

RawSound::RawSound(SampleFormat format, float capacitySeconds)
    : format(format), capacity(RoundToInt(capacitySeconds * static_cast<float>(format.rate))) {
    const bool isPlayable = (format.channels == 1 || format.channels == 2) && format.rate > 0;
    if (isPlayable && AudioSystem::Inst() && AudioSystem::Inst()->HasDevice())
        voice.emplace();
}

int RawSound::FreeFrames() {
    // Write does not hold back at the capacity, so the queue may exceed it and the room is kept
    // from going negative.
    return voice ? std::max(capacity - voice->QueuedFrames(), 0) : 0;
}

void RawSound::Write(std::span<const float> samples) {
    if (!voice || samples.empty())
        return;
    voice->Enqueue(samples, format);
    if (!paused)
        voice->Play();
}

// With nothing queued, resuming leaves the start to the next Write.
void RawSound::SetPaused(bool value) {
    paused = value;
    if (voice && paused)
        voice->Pause();
    else if (voice && voice->QueuedFrames() > 0)
        voice->Play();
}

void RawSound::SetVolume(float volume) {
    if (voice)
        voice->SetVolume(volume);
}

} // namespace qeld::engine
