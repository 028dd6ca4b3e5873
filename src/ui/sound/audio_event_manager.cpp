/*
 * Plays effects, music, ambience and drone loops through one Playback shared by all the static
 * methods. GameStart fills it with the audio system and the sound names; the other calls check
 * that the system is there before they use it. UpdateDroneParams first matches the number of loops
 * to the number of drones, then passes each drone's values to the loop at the same index. The
 * handles kept in Playback are what later calls use to stop or adjust a running sound.
 */
#include "ui/sound/audio_event_manager.h"

#include "core/options/option_holder.h"
#include "engine/audio/audio_system.h"
#include "ui/sound/sound_references_so.h"

namespace qeld {

using namespace engine;

namespace {

struct DroneLoops {
    SoundHandle hum = SoundHandle::None;
    SoundHandle mining = SoundHandle::None;
};

struct Playback {
    // None before the start, and again once the system that it started on is gone.
    Ref<AudioSystem> audio;
    SoundReferencesSO references;
    SoundHandle menuMusic = SoundHandle::None;
    SoundHandle mainMusic = SoundHandle::None;
    std::vector<DroneLoops> drones;
};

Playback playback;

void SetGlobalParameter(std::string_view name, float value) {
    if (playback.audio)
        playback.audio->SetGlobalParameter(name, value);
}

// Needs a running audio system, which both callers make sure of. Surplus loops are taken from the
// back, and both of their sounds are stopped before the handles are dropped.
void ResizeDroneLoops(size_t count) {
    for (; playback.drones.size() > count; playback.drones.pop_back()) {
        playback.audio->Stop(playback.drones.back().hum);
        playback.audio->Stop(playback.drones.back().mining);
    }
    // A new entry starts humming at once; its mining sound waits until UpdateDroneLoops sees the
    // drone mining.
    while (playback.drones.size() < count)
        playback.drones.push_back({.hum = playback.audio->Play(playback.references.DroneSound)});
}

void UpdateDroneLoops(DroneLoops& loops, const DroneSoundParams& drone) {
    AudioSystem& audio = *playback.audio;
    // The handle is forgotten as the sound stops, so the next spell of mining starts a new one.
    // While the drone mines, the sound is started again only if it is no longer playing, not on
    // every frame.
    if (!drone.mining)
        audio.Stop(std::exchange(loops.mining, SoundHandle::None));
    else if (!audio.IsPlaying(loops.mining))
        loops.mining = audio.Play(playback.references.DroneMining);
    audio.SetParameter(loops.hum, "droneSpeed", drone.speed);
    audio.SetPosition(loops.hum, drone.position);
    audio.SetPosition(loops.mining, drone.position);
}

SoundHandle PlayOneShot(SoundEffectType effect, Vec3 position) {
    const auto index = static_cast<size_t>(effect);
    // None tells the caller that nothing was started, so the PlaySound with a parameter has no
    // sound to set it on. While muted, an effect is dropped and not played later.
    if (!playback.audio || playback.audio->IsMuted() || index >= playback.references.effects.size())
        return SoundHandle::None;
    return playback.audio->Play(playback.references.effects[index], position);
}

} // namespace

void AudioEventManager::GameStart(const SoundReferencesSO& references) {
    AudioSystem* audio = AudioSystem::Inst();
    if (IsStarted() || !audio)
        return;
    // Replacing the whole Playback also drops handles and drone loops left from an earlier audio
    // system.
    playback = {.audio = audio, .references = references};
    audio->Play(references.Ambience);
    playback.menuMusic = audio->Play(references.MenuMusic);
    // One hum runs before any drones are reported; a later UpdateDroneParams with an empty span
    // stops it.
    ResizeDroneLoops(1);
    SetVolume();
}

bool AudioEventManager::IsStarted() {
    return playback.audio != nullptr;
}

void AudioEventManager::PlaySound(SoundEffectType effect, Vec3 position) {
    PlayOneShot(effect, position);
}

void AudioEventManager::PlaySound(SoundEffectType effect, Vec3 position, std::string_view parameterName,
                                  float parameterValue) {
    if (const SoundHandle sound = PlayOneShot(effect, position); sound != SoundHandle::None)
        playback.audio->SetParameter(sound, parameterName, parameterValue);
}

void AudioEventManager::CloseMenu() {
    if (!IsStarted())
        return;
    playback.audio->Stop(playback.menuMusic);
    // The check keeps a second CloseMenu from starting the main music on top of itself.
    if (!playback.audio->IsPlaying(playback.mainMusic))
        playback.mainMusic = playback.audio->Play(playback.references.MainMusic);
}

void AudioEventManager::UpdateDroneParams(std::span<const DroneSoundParams> drones) {
    if (!IsStarted())
        return;
    ResizeDroneLoops(drones.size());
    // Loops belong to places in the span, not to particular drones. If the first of three drones
    // drops out, the last loop stops and the other two take on the values of the drones that moved
    // up.
    for (size_t i = 0; i < drones.size(); ++i)
        UpdateDroneLoops(playback.drones[i], drones[i]);
}

void AudioEventManager::zoomLevelField(float zoom) {
    SetGlobalParameter("zoom", zoom);
}

void AudioEventManager::SetGameSpeedParam(float speed) {
    SetGlobalParameter("gameSpeed", speed);
}

void AudioEventManager::SetGameStateParam(AudioGameState state) {
    SetGlobalParameter("gameState", static_cast<float>(state));
}

void AudioEventManager::SetIsAboveGroundParam(bool isAboveGround) {
    SetGlobalParameter("IsAboveGround", isAboveGround ? 1 : 0);
}

void AudioEventManager::SetVolume() {
    if (!IsStarted())
        return;
    // The master volume is read once and scales every group: a "volume" of 0.5 and a "music
    // volume" of 0.8 give the music group 0.4.
    const auto apply = [master = OptionHolder::GetFloat("volume", 1)](const std::string& group,
                                                                      std::string_view option) {
        playback.audio->SetGroupVolume(group, OptionHolder::GetFloat(option, 1) * master);
    };
    apply(playback.references.ambienceVCA, "ambience volume");
    apply(playback.references.musicVCA, "music volume");
    apply(playback.references.droneVCA, "drone volume");
    apply(playback.references.sfxVCA, "SFX volume");
    apply(playback.references.uiVCA, "UI volume");
}

} // namespace qeld
