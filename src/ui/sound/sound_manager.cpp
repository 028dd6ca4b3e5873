/*
 * Carries sound requests from other threads to the audio system and mutes the sound in the
 * background. EnqueueSound only stores a request; Update takes them out on the scene's side,
 * places each one in the world and plays it. The muted flag is shared too: it silences the audio
 * system and makes EnqueueSound turn requests away. Focus changes and option changes both lead to
 * UpdateBackgroundMute, which works the flag out afresh.
 */
#include "ui/sound/sound_manager.h"

#include "core/options/option_holder.h"
#include "engine/audio/audio_system.h"
#include "engine/base/threads/concurrent_queue.h"
#include "engine/device/device.h"
#include "ui/sound/sound_references_so.h"

namespace qeld {

using namespace engine;

namespace {

constexpr std::string_view MUTE_OPTION = "mute in background";
constexpr size_t MAX_WAITING_SOUNDS = 4;
constexpr float SOUND_DISTANCE_FACTOR = 0.8f;

struct AudioCall {
    SoundEffectType effect;
    Vec3 localPosition;
};

ConcurrentQueue<AudioCall> audioCalls;
// Atomic because EnqueueSound reads it on whichever thread calls.
std::atomic<bool> isBackgroundMuted = false;

void SetBackgroundMuted(bool muted) {
    isBackgroundMuted = muted;
    if (AudioSystem* audio = AudioSystem::Inst())
        audio->SetMuted(muted);
}

} // namespace

SoundManager::SoundManager(Object& sceneScaler, Object& camera) : sceneScaler(sceneScaler), camera(camera) {
    Register();
}

SoundManager::~SoundManager() {
    Unregister();
}

void SoundManager::EnqueueSound(SoundEffectType effect, Vec3 localPosition) {
    if (Inst() && !isBackgroundMuted)
        audioCalls.Push({effect, localPosition});
}

bool SoundManager::IsThrottled() {
    // True from the fifth waiting sound on. This only reports; EnqueueSound does not check it, so
    // callers have to ask.
    return audioCalls.Size() > MAX_WAITING_SOUNDS;
}

Vec3 SoundManager::ZoomAdjustedPosition(Vec3 localPosition) {
    const SoundManager* manager = Inst();
    if (!manager)
        return localPosition;
    const Transform& farm = manager->sceneScaler->GetTransform();
    const Vec3 ear = manager->camera->GetTransform().Position();
    // Dividing by the farm's scale cancels the zoom. At a scale of 2, a source 10 units from the
    // camera is placed 10 * 0.8 / 2 = 4 units away, in the same direction.
    return ear + (farm.TransformPoint(localPosition) - ear) * (SOUND_DISTANCE_FACTOR / farm.LocalScale().x);
}

void SoundManager::OnCreated() {
    // Drops requests that were queued before this manager existed.
    audioCalls.Clear();
    // Sound outlives the scene, so a later manager finds it started and skips loading the
    // references again.
    if (const AudioSystem* audio = AudioSystem::Inst(); audio && !AudioEventManager::IsStarted())
        AudioEventManager::GameStart(SoundReferencesSO::Load(audio->Bank()));
    Keep(OptionHolder::OnOptionChanged.Subscribe([this](std::string_view option) {
        // The suffix test covers both the master option "volume" and group options such as "music
        // volume".
        if (option == MUTE_OPTION)
            UpdateBackgroundMute();
        else if (option.ends_with("volume"))
            AudioEventManager::SetVolume();
    }));
    // Sets the initial mute state, as no focus change may come for a while. Without a device the
    // game counts as focused.
    OnApplicationFocus(!Device::Inst() || Device::Inst()->hasFocus);
}

void SoundManager::Update() {
    if (AudioSystem* audio = AudioSystem::Inst()) {
        const Transform& ear = camera->GetTransform();
        audio->listener = {ear.Position(), ear.Rotation() * Vec3(1, 0, 0)};
    }
    // Positions are worked out here and not when queued, so they fit the camera and zoom of this
    // frame.
    while (const std::optional<AudioCall> call = audioCalls.TryPop())
        AudioEventManager::PlaySound(call->effect, ZoomAdjustedPosition(call->localPosition));
}

void SoundManager::OnApplicationFocus(bool focused) {
    hasFocus = focused;
    UpdateBackgroundMute();
}

void SoundManager::OnDestroy() {
    // The audio system and the flag outlive this manager, so neither may be left muted.
    SetBackgroundMuted(false);
}

void SoundManager::UpdateBackgroundMute() {
    SetBackgroundMuted(!hasFocus && OptionHolder::IsEnabled(MUTE_OPTION));
}

} // namespace qeld
