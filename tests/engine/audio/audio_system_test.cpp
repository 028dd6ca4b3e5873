/*
 * Runs the audio engine without a sound device: the mix goes into a recording, and the tests
 * measure its peak and level. Time passes only through the updates made while listening, so what
 * is heard depends on the order of calls and not on the clock. Most tests write their sound bank
 * inline to fix the one property they look at. Levels are compared as ratios where the clip's own
 * loudness would otherwise matter.
 */
#include "engine/audio/audio_system.h"
#include "engine/audio/raw_sound.h"
#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"
#include "support/log_capture.h"
#include "support/recording.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace qeld::engine {
namespace {

constexpr float FRAME = 0.02f;

SoundBank BankOf(std::string_view json) {
    return ReadSoundBank(JsonView::Parse(json, "events.json"));
}

std::vector<float> Listen(AudioSystem& audio, float seconds) {
    // Rounding keeps a quotient such as 0.1 / 0.02 from losing a frame to float error. Taking the
    // recording empties it, so each call hears only its own stretch.
    for (int frame = 0; frame < RoundToInt(seconds / FRAME); ++frame)
        audio.Update(FRAME);
    return audio.TakeRecording();
}

// After fades and glides have settled.
float SteadyLevel(AudioSystem& audio, size_t channel = 0) {
    // This stretch is thrown away, so the level below holds no part of a change still under way.
    Listen(audio, 1);
    return Level(Listen(audio, 4), channel);
}

TEST(Audio, AOneShotSoundsAndThenEnds) {
    AudioSystem audio(AudioOutput::Recording, LoadSoundBank());
    const SoundHandle sound = audio.Play("till");
    EXPECT_GT(Peak(Listen(audio, 0.5f)), 0.02f);
    EXPECT_FALSE(audio.IsPlaying(sound));
    EXPECT_LT(Peak(Listen(audio, 0.1f)), SILENCE);
    EXPECT_EQ(audio.Play(""), SoundHandle::None);
}

TEST(Audio, OneShotsOfOneEventAreLimitedAndNeverStartTogether) {
    AudioSystem audio(AudioOutput::Recording, BankOf(R"({"unlock": {"group": "ui", "maxVoices": 2}})"));
    audio.Play("unlock");
    audio.Play("unlock");
    // No update ran between the two plays, so the second is refused although two voices are
    // allowed.
    EXPECT_EQ(audio.CountPlaying("unlock"), 1);
    for (int i = 0; i < 5; ++i) {
        // Three frames are enough for the next play to be let in, which leaves the voice limit as
        // the only thing holding the count at 2.
        Listen(audio, 0.06f);
        audio.Play("unlock");
    }
    EXPECT_EQ(audio.CountPlaying("unlock"), 2);
}

TEST(Audio, ALoopFollowsItsPositionParametersAndGroup) {
    AudioSystem audio(AudioOutput::Recording, BankOf(R"({"drone": {
        "group": "hum", "looping": true, "spatial": true, "fadeOut": 0.2,
        "responses": [{"parameter": "effort", "volume": [[0, 0.5], [1, 1]]}]}})"));
    const SoundHandle loop = audio.Play("drone");
    // Measured before the parameter has any value; the ratio of 0.5 below shows that the response
    // does not lower the volume until then.
    const float full = SteadyLevel(audio);

    audio.SetGlobalParameter("effort", 0);
    EXPECT_NEAR(SteadyLevel(audio) / full, 0.5f, 0.02f);
    // The loop's own value wins over the global 0, so the response is back at 1 and only the
    // group's 0.25 remains.
    audio.SetParameter(loop, "effort", 1);
    audio.SetGroupVolume("hum", 0.25f);
    EXPECT_NEAR(SteadyLevel(audio) / full, 0.25f, 0.02f);
    // At this distance the sound halves, and 0.25 becomes 0.125.
    audio.SetPosition(loop, {0, 0, 40});
    EXPECT_NEAR(SteadyLevel(audio) / full, 0.125f, 0.02f);
    audio.SetPosition(loop, {3, 0, 3});
    EXPECT_GT(SteadyLevel(audio, 1), 1.3f * SteadyLevel(audio, 0));

    audio.Stop(loop);
    // The fade of 0.2 seconds is still heard in its first half; the 0.3 seconds listened to in all
    // outlast it.
    EXPECT_GT(Peak(Listen(audio, 0.1f)), SILENCE);
    Listen(audio, 0.2f);
    EXPECT_FALSE(audio.IsPlaying(loop));
}

TEST(Audio, AStreamedLoopPassesItsEndWithoutAGap) {
    AudioSystem audio(AudioOutput::Recording,
                      BankOf(R"({"drone": {"group": "hum", "looping": true, "streamed": true}})"));
    audio.Play("drone");
    // The clip has to be shorter than this stretch, or its end is never passed.
    const std::vector<float> mix = Listen(audio, 9);
    // Short windows are needed because a brief gap would vanish in the level of the whole mix.
    constexpr size_t WINDOW = 1024;
    for (size_t start = 0; start + WINDOW <= mix.size(); start += WINDOW)
        ASSERT_GT(Level(std::span(mix).subspan(start, WINDOW)), 0.01f) << start;
}

TEST(Audio, ARawSoundPlaysWhatItIsFedAndRecoversFromRunningDry) {
    AudioSystem audio(AudioOutput::Recording, {});
    RawSound sound({.channels = 2, .rate = 22050}, 0.1f);
    const auto fill = [&] {
        // Samples are interleaved, so two channels need twice as many values as there are free
        // frames.
        sound.Write(std::vector<float>(2 * static_cast<size_t>(sound.FreeFrames()), 0.5f));
    };
    fill();
    EXPECT_EQ(sound.FreeFrames(), 0);
    // A sound starts paused: it is full but silent until released.
    EXPECT_LT(Peak(Listen(audio, 0.2f)), SILENCE);

    sound.SetPaused(false);
    for (int round = 0; round < 2; ++round) {
        EXPECT_GT(Level(Listen(audio, 0.08f)), 0.2f);
        // Together 0.18 seconds run against a buffer of 0.1, so it empties and all 22050 × 0.1 =
        // 2205 frames are free. The second round shows that writing alone brings the sound back.
        Listen(audio, 0.1f);
        EXPECT_EQ(sound.FreeFrames(), 2205);
        fill();
    }
}

TEST(Audio, WithoutADeviceEverythingIsHarmless) {
    AudioSystem audio(AudioOutput::None, LoadSoundBank());
    audio.Stop(audio.Play("main_music"));
    audio.SetMuted(true);
    EXPECT_TRUE(Listen(audio, 0.1f).empty());
    EXPECT_EQ(RawSound({}, 0.05f).FreeFrames(), 0);
}

TEST(Audio, MissingAndDamagedFilesAreReported) {
    EXPECT_THROW(BankOf(R"({"till": {"group": "sfx", "takes": 99}})"), JsonError);

    // Read before the root moves to the temporary folder, which does not hold this file.
    const std::string sound = Assets::ReadBytes("Sounds/unlock_0.ogg");
    const TempFolder folder;
    folder.Write("Sounds/garbage_0.ogg", "not a sound");
    folder.Write("Sounds/cut_0.ogg", sound.substr(0, sound.size() * 2 / 3));
    const Path shipped = Assets::Root();
    Assets::SetRoot(folder.path);
    LogCapture log;
    AudioSystem audio(
        AudioOutput::Recording,
        BankOf(R"({"garbage": {"group": "ui"}, "cut": {"group": "ui", "looping": true, "streamed": true}})"));
    EXPECT_EQ(audio.Play("garbage"), SoundHandle::None);
    // Taken before the cut sound plays, so only the unreadable file is counted.
    EXPECT_EQ(log.TakeErrors().size(), 1);
    audio.Play("cut");
    // Silence would pass too; what is ruled out is a peak at full scale from the broken end.
    EXPECT_LT(Peak(Listen(audio, 2)), 1);
    // The root is shared by the whole process, and later tests need the shipped files.
    Assets::SetRoot(shipped);
}

} // namespace
} // namespace qeld::engine
