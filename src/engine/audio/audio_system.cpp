/*
 * Starts, updates and ends the sounds of a bank. Play checks the event's limits, picks a take and
 * stores an instance under a new handle; Update then advances each instance with the current
 * listener, parameters and volume, and erases those that have ended. The state kept for each event
 * links the two: Play counts a sound in, Update counts it out, and both the voice limit and the
 * loudness of loops rest on that count. Short sounds share decoded clips, while streamed ones get
 * a decoder of their own.
 */
#include "engine/audio/audio_system.h"

#include "engine/base/files/assets.h"
#include "engine/base/log.h"

namespace qeld::engine {
namespace {

// Copies of a sound that start closer than this are heard as one, only louder.
constexpr double MIN_REPEAT_SECONDS = 0.03;
// At 0.5 a crowd of loops would be exactly as loud as one. A little less lets it swell.
constexpr float CROWD_EXPONENT = 0.4f;
// The files are made quiet, to leave room for their peaks. This brings the mix up to a phone's usual level.
constexpr float MASTER_VOLUME = 2;

std::unique_ptr<AudioDevice> Open(AudioOutput output) {
    if (output == AudioOutput::None)
        return nullptr;
    auto device = output == AudioOutput::Speakers ? AudioDevice::OpenSpeakers() : AudioDevice::OpenLoopback();
    if (!device)
        LogWarning("There is no sound device; the game stays silent.");
    return device;
}

// Allocates only for a new name.
void Set(SoundValues& values, std::string_view name, float value) {
    if (const auto found = values.find(name); found != values.end())
        found->second = value;
    else
        values.emplace(name, value);
}

} // namespace

AudioSystem::AudioSystem(AudioOutput output, SoundBank bank)
    : output(output), bank(std::move(bank)), device(Open(output)) {
    // Gives the new device its master volume, which is otherwise set only when muting changes.
    SetMuted(false);
    Register();
}

AudioSystem::~AudioSystem() {
    Unregister();
}

SoundHandle AudioSystem::Play(std::string_view eventId, Vec3 position) {
    const auto found = bank.find(eventId);
    if (!device || found == bank.end())
        return SoundHandle::None;
    const SoundEvent& event = found->second;
    // States are keyed by the event's address in the bank, so the bank must not change while
    // sounds play.
    EventState& state = eventStates[&event];
    if (!HasRoomFor(event, state))
        return SoundHandle::None;

    // Steps on by one plus the draw and wraps round: with 4 takes, a last take of 2 and a draw of
    // 1 give take 0.
    state.lastTake = (state.lastTake + 1 + random.Next(event.takes - 1)) % event.takes;
    state.lastStart = now;
    std::unique_ptr<SoundInstance> instance = CreateInstance(event, state.lastTake);
    if (!instance)
        return SoundHandle::None;
    instance->position = position;
    // Counted only once the instance exists, because Update takes one off for each instance that
    // it erases.
    ++state.playing;
    // Counting up before use keeps 0 for None, and no handle is given out twice.
    return instances.emplace(SoundHandle{++startedCount}, std::move(instance)).first->first;
}

bool AudioSystem::HasRoomFor(const SoundEvent& event, const EventState& state) const {
    // The clock moves only in Update, so a second start in the same frame is 0 seconds after the
    // first and is refused. At 60 frames a second the next frame, 0.017 seconds on, is refused
    // too, and the one after it passes. The initial lastStart of -1 lets the first start through
    // at time 0.
    return event.looping || (state.playing < event.maxVoices && now - state.lastStart >= MIN_REPEAT_SECONDS);
}

std::unique_ptr<SoundInstance> AudioSystem::CreateInstance(const SoundEvent& event, int take) {
    const std::string path = event.PathOf(take);
    const float pitch = 1 + random.Range(-event.pitchSpread, event.pitchSpread);
    try {
        if (event.streamed)
            return std::make_unique<SoundInstance>(event, pitch,
                                                   std::make_unique<OggDecoder>(Assets::ReadBytes(path)));
        // Loops that ran in step would add up to one loud one.
        return std::make_unique<SoundInstance>(event, pitch, ClipOf(path),
                                               event.looping ? random.NextFloat() : 0);
    } catch (const std::runtime_error& failure) {
        // A file that the decoder rejects costs only this one sound: Play turns the null into
        // None.
        LogError("The sound {} cannot be played: {}", path, failure.what());
        return nullptr;
    }
}

// Decodes each path once and keeps the clip as long as the system lives. Map entries do not move,
// so instances can hold on to the reference.
const AudioClip& AudioSystem::ClipOf(const std::string& path) {
    if (const auto found = clips.find(path); found != clips.end())
        return found->second;
    OggDecoder decoder(Assets::ReadBytes(path));
    return clips.try_emplace(path, decoder.ReadAll(), decoder.Format()).first->second;
}

SoundInstance* AudioSystem::Find(SoundHandle sound) {
    const auto found = instances.find(sound);
    return found != instances.end() ? found->second.get() : nullptr;
}

void AudioSystem::SetPosition(SoundHandle sound, Vec3 position) {
    if (SoundInstance* instance = Find(sound))
        instance->position = position;
}

void AudioSystem::SetParameter(SoundHandle sound, std::string_view name, float value) {
    if (SoundInstance* instance = Find(sound))
        Set(instance->parameters, name, value);
}

// Only begins the fade. The sound keeps its handle and its place under the voice limit until an
// Update finds it ended.
void AudioSystem::Stop(SoundHandle sound) {
    if (SoundInstance* instance = Find(sound))
        instance->FadeOut();
}

int AudioSystem::CountPlaying(std::string_view eventId) const {
    return static_cast<int>(std::ranges::count(
        instances, eventId, [](const auto& entry) { return std::string_view(entry.second->event.id); }));
}

void AudioSystem::SetGlobalParameter(std::string_view name, float value) {
    Set(globalParameters, name, value);
}

void AudioSystem::SetGroupVolume(std::string_view group, float volume) {
    Set(groupVolumes, group, Clamp01(volume));
}

// Changes only the device's gain, so muted sounds run on and end in their time.
void AudioSystem::SetMuted(bool value) {
    muted = value;
    if (device)
        device->SetMasterVolume(muted ? 0 : MASTER_VOLUME);
}

void AudioSystem::Update(float deltaTime) {
    std::erase_if(instances, [&](const auto& entry) {
        SoundInstance& instance = *entry.second;
        const bool hasEnded =
            !instance.Update({globalParameters, listener, VolumeOf(instance.event)}, deltaTime);
        // Must happen before the entry is erased, while the instance can still name its event.
        eventStates[&instance.event].playing -= hasEnded;
        return hasEnded;
    });
    // Mixed after the instances are updated, so the recording has this frame's positions and
    // volumes.
    if (device && output == AudioOutput::Recording)
        Record(deltaTime);
    now += deltaTime;
}

float AudioSystem::VolumeOf(const SoundEvent& event) {
    const auto group = groupVolumes.find(event.group);
    const float crowd = event.looping ? static_cast<float>(eventStates[&event].playing) : 1;
    // The loop being asked about is itself counted, so crowd is at least 1. Four loops play at 1 /
    // 4^0.4, about 0.57 each; out of step they add up to twice that, 1.15 times a single loop. A
    // group without a set volume counts as 1.
    return (group != groupVolumes.end() ? group->second : 1) / std::pow(crowd, CROWD_EXPONENT);
}

void AudioSystem::Record(float deltaTime) {
    constexpr SampleFormat format = AudioDevice::LOOPBACK_FORMAT;
    // Rounding before multiplying keeps whole frames: 1/60 of a second gives 735 frames, or 1470
    // floats.
    const auto count = static_cast<size_t>(RoundToInt(deltaTime * format.rate) * format.channels);
    recording.resize(recording.size() + count);
    device->Render(std::span(recording).last(count));
}

} // namespace qeld::engine
