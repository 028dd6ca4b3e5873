/*
 * Wraps an OpenAL device and its context, sample buffers and sources in owning types. Opening a
 * device makes its context current, and the calls of clips and voices act on that context, so a
 * device has to be open before they are made. A voice plays one clip that it does not own, or a
 * queue of clips that it owns and frees as they are played.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

namespace qeld::engine {

struct AudioDevice::Handles {
    Handles(ALCdevice* opened, const ALCint* attributes)
        : device(opened), context(opened ? alcCreateContext(opened, attributes) : nullptr) {}
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        // OpenAL does not destroy a current context, nor close a device that still has one, which
        // sets this order.
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }

    ALCdevice* device;
    ALCcontext* context;
};

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers() {
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    auto handles = std::make_unique<Handles>(alcOpenDevice(nullptr), attributes);
    // The context is null whether the device or the context failed to open, so one test covers
    // both, and the handles close whatever was opened.
    return std::unique_ptr<AudioDevice>(handles->context ? new AudioDevice(std::move(handles)) : nullptr);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
    // Without the limiter, so that a recording shows the headroom that the mix really has.
    // clang-format off
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, LOOPBACK_FORMAT.rate,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    // clang-format on
    auto handles = std::make_unique<Handles>(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
    return std::unique_ptr<AudioDevice>(handles->context ? new AudioDevice(std::move(handles)) : nullptr);
}

AudioDevice::AudioDevice(std::unique_ptr<Handles> opened) : handles(std::move(opened)) {
    alcMakeContextCurrent(handles->context);
    // Distance does not change loudness, so a source's position serves only for its direction.
    alDistanceModel(AL_NONE);
}

AudioDevice::~AudioDevice() = default;

void AudioDevice::SetMasterVolume(float volume) {
    alListenerf(AL_GAIN, volume);
}

void AudioDevice::Render(std::span<float> samples) {
    // OpenAL counts frames here, not floats: 1470 stereo floats are 735 frames.
    alcRenderSamplesSOFT(handles->device, samples.data(),
                         static_cast<ALCsizei>(samples.size()) / LOOPBACK_FORMAT.channels);
}

AudioClip::AudioClip(std::span<const float> samples, SampleFormat format)
    : frames(static_cast<int>(samples.size()) / format.channels) {
    alGenBuffers(1, &buffer);
    // The size is in bytes and covers whole frames only: 5 stereo floats make 2 frames, or 16
    // bytes. OpenAL copies the samples, so the span may go afterwards.
    alBufferData(buffer, format.channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32,
                 samples.data(), frames * format.channels * static_cast<ALsizei>(sizeof(float)), format.rate);
}

AudioClip::~AudioClip() {
    alDeleteBuffers(1, &buffer);
}

Voice::Voice() {
    alGenSources(1, &source);
    SetPan(0);
}

Voice::~Voice() {
    // Runs before the queue is destroyed, because a buffer cannot be deleted while a source holds
    // it.
    alDeleteSources(1, &source);
}

void Voice::SetClip(const AudioClip& clip, bool looping, float start) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(clip.buffer));
    alSourcei(source, AL_LOOPING, looping);
    // The offset is in frames: a start of 0.25 in a clip of 44100 frames is 11025.
    alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(start * static_cast<float>(clip.frames)));
}

void Voice::Enqueue(std::span<const float> samples, SampleFormat format) {
    DropPlayedClips();
    // A stopped source would count the new samples as already played.
    if (queue.empty())
        alSourceRewind(source);
    // The clip is built in place, as it cannot be copied, and stays at the back until it is
    // played.
    alSourceQueueBuffers(source, 1, &queue.emplace_back(samples, format).buffer);
}

int Voice::QueuedFrames() {
    DropPlayedClips();
    ALint played = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &played);
    // The offset counts from the front of the queue, so played clips must be dropped first. Two
    // clips of 1000 frames with 300 played leave 1700.
    int frames = -played;
    for (const AudioClip& clip : queue)
        frames += clip.frames;
    return frames;
}

void Voice::DropPlayedClips() {
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played) {
        ALuint buffer = 0;
        // OpenAL gives buffers back oldest first, which matches the front of the queue. Only then
        // may pop_front delete the buffer.
        alSourceUnqueueBuffers(source, 1, &buffer);
        queue.pop_front();
    }
}

void Voice::Play() {
    // Playing a source that already plays would start it again from the beginning.
    if (!IsPlaying())
        alSourcePlay(source);
}

void Voice::Pause() {
    alSourcePause(source);
}

bool Voice::IsPlaying() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Voice::SetVolume(float volume) {
    alSourcef(source, AL_GAIN, volume);
}

void Voice::SetPitch(float pitch) {
    alSourcef(source, AL_PITCH, pitch);
}

void Voice::SetPan(float pan) {
    // The stereo speakers stand 30 degrees to either side, and the sine of that is a half.
    const float side = pan / 2;
    // Keeps the source at distance 1 in front of the listener, who faces down the negative z axis.
    // A pan of 1 gives x 0.5 and z about -0.87, which is 30 degrees to the right.
    alSource3f(source, AL_POSITION, side, 0, -std::sqrt(1 - side * side));
}

} // namespace qeld::engine
