#pragma once

#include "engine/audio/sound_instance.h"
#include "engine/base/math/random.h"
#include "engine/base/ref.h"
#include "engine/base/singleton.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace qeld::engine {

enum class AudioOutput {
    Speakers,
    // The mix is kept for TakeRecording, exactly as long as the frames that were run.
    Recording,
    None,
};

// Names one playing sound. It is safe to use after that sound has ended.
enum class SoundHandle : std::uint64_t { None };

// Plays the events of a sound bank and mixes them in named groups. Main thread only.
//
// It keeps a busy scene from getting loud: an event's one-shots are limited in number and never start
// together, and its loops share their loudness. Without a device every call is harmless and nothing plays.
class AudioSystem : public Referable, public Singleton<AudioSystem> {
public:
    AudioSystem(AudioOutput output, SoundBank bank);
    ~AudioSystem();

    bool HasDevice() const { return device != nullptr; }
    const SoundBank& Bank() const { return bank; }

    // The sound begins with the next Update, so its parameters can be set first. An empty id plays nothing.
    SoundHandle Play(std::string_view eventId, Vec3 position = Vec3(0));
    bool IsPlaying(SoundHandle sound) const { return instances.contains(sound); }
    void SetPosition(SoundHandle sound, Vec3 position);
    void SetParameter(SoundHandle sound, std::string_view name, float value);
    // With the event's fade-out.
    void Stop(SoundHandle sound);
    // Counts those that are fading out too.
    int CountPlaying(std::string_view eventId) const;

    void SetGlobalParameter(std::string_view name, float value);
    void SetGroupVolume(std::string_view group, float volume);
    void SetMuted(bool value);
    bool IsMuted() const { return muted; }

    // Once per frame, with real time.
    void Update(float deltaTime);

    // What has been mixed since the last call, in AudioDevice::LOOPBACK_FORMAT.
    std::vector<float> TakeRecording() { return std::exchange(recording, {}); }

    Listener listener;

private:
    struct EventState {
        int playing = 0;
        int lastTake = 0;
        double lastStart = -1;
    };

    bool HasRoomFor(const SoundEvent& event, const EventState& state) const;
    std::unique_ptr<SoundInstance> CreateInstance(const SoundEvent& event, int take);
    const AudioClip& ClipOf(const std::string& path);
    SoundInstance* Find(SoundHandle sound);
    float VolumeOf(const SoundEvent& event);
    void Record(float deltaTime);

    AudioOutput output;
    SoundBank bank;
    // In this order, so that voices go before their clips and the device goes last.
    std::unique_ptr<AudioDevice> device;
    std::map<std::string, AudioClip> clips;
    std::map<SoundHandle, std::unique_ptr<SoundInstance>> instances;

    std::map<const SoundEvent*, EventState> eventStates;
    SoundValues globalParameters;
    SoundValues groupVolumes;
    Random random{0};
    std::uint64_t startedCount = 0;
    double now = 0;
    bool muted = false;
    std::vector<float> recording;
};

} // namespace qeld::engine
