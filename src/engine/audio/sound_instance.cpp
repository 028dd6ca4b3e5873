#include "engine/audio/sound_instance.h"

namespace qeld::engine {
namespace {

// Parameters can jump from frame to frame; the sound glides after them in about this time.
constexpr float GLIDE_SECONDS = 0.15f;
// Enough to play on through a slow frame, such as the loading of a scene.
constexpr int STREAM_AHEAD_SECONDS = 1;
// Sounds are at full volume up to this distance. Beyond it they fall off gently, as the whole farm
// should stay audible from afar.
constexpr float NEAR_DISTANCE = 10;

std::optional<float> ValueOf(const SoundValues& values, const std::string& name) {
    const auto found = values.find(name);
    return found != values.end() ? std::optional(found->second) : std::nullopt;
}

float FactorOf(const Curve& curve, float value) {
    return curve.keys.empty() ? 1 : curve.Evaluate(value);
}

} // namespace

SoundInstance::SoundInstance(const SoundEvent& event, float pitch, const AudioClip& clip, float start)
    : event(event), basePitch(pitch) {
    voice.SetClip(clip, event.looping, start);
}

SoundInstance::SoundInstance(const SoundEvent& event, float pitch, std::unique_ptr<OggDecoder> stream)
    : event(event), stream(std::move(stream)), basePitch(pitch) {}

bool SoundInstance::Update(const Surroundings& surroundings, float deltaTime) {
    const bool isStarting = !tone;
    const Tone goal = ToneFor(surroundings.globalParameters);
    const Tone last = tone.value_or(goal);
    const float glide = 1 - std::exp(-deltaTime / GLIDE_SECONDS);
    tone = {Lerp(last.volume, goal.volume, glide), Lerp(last.pitch, goal.pitch, glide)};
    AdvanceFade(deltaTime);

    const float nearness = event.spatial ? Place(surroundings.listener) : 1;
    voice.SetVolume(event.volume * surroundings.volume * tone->volume * fade * nearness);
    voice.SetPitch(basePitch * tone->pitch);
    if (stream)
        FeedStream();
    else if (isStarting)
        voice.Play();
    return voice.IsPlaying() && !(isStopping && fade == 0);
}

SoundInstance::Tone SoundInstance::ToneFor(const SoundValues& globalParameters) const {
    Tone result;
    for (const SoundEvent::Response& response : event.responses) {
        std::optional<float> value = ValueOf(parameters, response.parameter);
        if (!value)
            value = ValueOf(globalParameters, response.parameter);
        if (value && !std::isnan(*value)) {
            result.volume *= FactorOf(response.volume, *value);
            result.pitch *= FactorOf(response.pitch, *value);
        }
    }
    return result;
}

void SoundInstance::AdvanceFade(float deltaTime) {
    const float seconds = isStopping ? event.fadeOut : event.fadeIn;
    fade = MoveTowards(fade, isStopping ? 0.f : 1.f, seconds > 0 ? deltaTime / seconds : 1);
}

// Pans the voice, and answers the share of its volume that reaches the listener.
float SoundInstance::Place(const Listener& listener) {
    const Vec3 offset = position - listener.position;
    const float distance = glm::length(offset);
    if (!std::isfinite(distance))
        return 0;
    voice.SetPan(glm::dot(NormalizedOrZero(offset), listener.right));
    return std::sqrt(NEAR_DISTANCE / std::max(distance, NEAR_DISTANCE));
}

void SoundInstance::FeedStream() {
    const SampleFormat format = stream->Format();
    int queued = voice.QueuedFrames();
    while (queued < format.rate * STREAM_AHEAD_SECONDS) {
        std::span<const float> samples = stream->Read();
        if (samples.empty() && event.looping) {
            stream->Rewind();
            samples = stream->Read();
        }
        if (samples.empty())
            break;
        voice.Enqueue(samples, format);
        queued += static_cast<int>(samples.size()) / format.channels;
    }
    if (queued > 0)
        voice.Play();
}

} // namespace qeld::engine
