// The thin layer over OpenAL, which nothing else sees.
#pragma once

#include <deque>
#include <memory>
#include <span>

namespace qeld::engine {

struct SampleFormat {
    int channels = 1; // 1 or 2; samples are interleaved floats
    int rate = 44100;
};

// The output that voices are mixed into. One is open at a time, and outlives its voices and clips.
class AudioDevice {
public:
    static constexpr SampleFormat LOOPBACK_FORMAT{2, 44100};

    // Null when the machine has no such device.
    static std::unique_ptr<AudioDevice> OpenSpeakers();
    // Mixes only when asked to, by Render.
    static std::unique_ptr<AudioDevice> OpenLoopback();
    ~AudioDevice();

    void SetMasterVolume(float volume);
    void Render(std::span<float> samples);

private:
    struct Handles;
    explicit AudioDevice(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> handles;
};

// Samples that the device holds.
class AudioClip {
public:
    AudioClip(std::span<const float> samples, SampleFormat format);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

private:
    friend class Voice;

    unsigned buffer = 0;
    int frames = 0;
};

// One channel of the mix. It plays either a clip or whatever is queued on it, and stops when destroyed.
class Voice {
public:
    Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    // The clip must outlive the voice. `start` is a share of its length.
    void SetClip(const AudioClip& clip, bool looping, float start);

    // A voice that runs dry stops, and needs Play again.
    void Enqueue(std::span<const float> samples, SampleFormat format);
    int QueuedFrames();

    void Play();
    void Pause();
    bool IsPlaying() const;

    void SetVolume(float volume);
    void SetPitch(float pitch);
    // From -1 (left) to 1. Stereo samples ignore it.
    void SetPan(float pan);

private:
    void DropPlayedClips();

    // 0 when the device had no channel left; the voice is then silent.
    unsigned source = 0;
    std::deque<AudioClip> queue;
};

} // namespace qeld::engine
