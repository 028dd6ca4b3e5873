/*
 * Runs the game with its audio recorded and judges it in two ways: by the level of the recorded
 * samples and by how many instances of a named sound are playing. Volume options isolate one group
 * of sounds at a time, so a level can be put down to that group. Options are followed by a few
 * frames before anything is measured, and waits on the farm poll a condition because its clock is
 * not tied to the frames.
 */
#include "core/options/option_holder.h"
#include "driver/game_test.h"
#include "engine/base/files/json_view.h"
#include "script/code_file.h"
#include "sim/runners/main_sim.h"
#include "support/recording.h"
#include "support/test_farm.h"
#include "ui/sound/sound_manager.h"
#include "ui/sound/sound_references_so.h"

namespace qeld {
namespace {

constexpr std::array GROUP_OPTIONS{"music volume", "ambience volume", "SFX volume", "UI volume",
                                   "drone volume"};

class GameSound : public GameTest {
protected:
    // Chosen in the constructor, ahead of any launch in a test body.
    GameSound() { audioOutput = engine::AudioOutput::Recording; }

    engine::AudioSystem& Audio() { return runtime->audio; }

    std::vector<float> Listen(float seconds) {
        // The first take throws away what was recorded earlier, so the result covers only the
        // wait.
        Audio().TakeRecording();
        Wait(seconds);
        return Audio().TakeRecording();
    }

    // The name must match an entry of GROUP_OPTIONS exactly, or every group is turned down. The
    // master "volume" is left as it was.
    void Solo(std::string_view group) {
        for (const char* option : GROUP_OPTIONS)
            OptionHolder::SetOptionForTheRun(option, option == group ? 1.f : 0.f);
        Step(3);
    }

    void Run(std::u16string code) {
        // The fixture keeps the file, so it outlives this call while the farm runs its code.
        file = std::make_shared<CodeFile>("test", std::move(code));
        MainSim::Inst()->StartMainExecution(file->Parse(), false);
    }

    std::shared_ptr<CodeFile> file;
};

TEST_F(GameSound, MenuMusicGivesWayToMainMusicOnce) {
    Launch();
    Solo("music volume");
    EXPECT_GT(Level(Listen(1)), 1e-3f);
    EXPECT_EQ(Audio().CountPlaying("menu_music"), 1);
    EXPECT_EQ(Audio().CountPlaying("main_music"), 0);

    AudioEventManager::CloseMenu();
    // The second call is deliberate: the count of main_music below must still be 1.
    AudioEventManager::CloseMenu();
    Wait(2);
    runtime->world.LoadScene("MainScene");
    EXPECT_GT(Level(Listen(1)), 1e-3f);
    EXPECT_EQ(Audio().CountPlaying("menu_music"), 0);
    EXPECT_EQ(Audio().CountPlaying("main_music"), 1);
}

TEST_F(GameSound, AHarvestSoundsAndSoDoesItsHayInThePiggyBank) {
    LaunchAndPlay();
    Solo("SFX volume");
    // Silence before the harvest shows that the peak measured later comes from the harvest.
    EXPECT_LT(Peak(Listen(2)), SILENCE);
    // The farm's clock lags the frames on a busy machine, so the grass is ripe only once it says so.
    const Duration ripe = MainSim::Inst()->GetCurrentTime() + Duration::FromSeconds(1);
    WaitUntil([&] { return MainSim::Inst()->GetCurrentTime() > ripe; });
    Run(u"harvest()");
    WaitUntil([&] { return Audio().CountPlaying("harvest_grass") == 1; });
    EXPECT_GT(Peak(Listen(0.2f)), 0.01f);
    WaitUntil([&] { return Audio().CountPlaying("item_pickup") == 1; });
}

TEST_F(GameSound, EachVolumeOptionSilencesOnlyItsGroup) {
    LaunchAndPlay();
    const auto effectsLevel = [&](SoundEffectType effect) {
        UISounds::Play(effect);
        return Peak(Listen(0.4f));
    };
    for (const std::string_view group : GROUP_OPTIONS) {
        SCOPED_TRACE(group);
        Solo(group);
        // Music, ambience and drone sound without a trigger, so with one of them up all three
        // levels exceed silence. With "SFX volume" alone, the idle farm is silent, Till is heard
        // and ButtonPressed is not.
        const bool loops = group != "SFX volume" && group != "UI volume";
        EXPECT_EQ(Peak(Listen(0.4f)) > SILENCE, loops);
        EXPECT_EQ(effectsLevel(SoundEffectType::Till) > SILENCE, loops || group == "SFX volume");
        EXPECT_EQ(effectsLevel(SoundEffectType::ButtonPressed) > SILENCE, loops || group == "UI volume");
    }
    // The last group soloed is still at full volume, so this silence can only come from the master
    // option.
    OptionHolder::SetOptionForTheRun("volume", 0.f);
    Step(3);
    EXPECT_LT(Peak(Listen(0.2f)), SILENCE);
}

TEST_F(GameSound, TheBackgroundIsMutedOnlyWhenThePlayerAsks) {
    LaunchAndPlay();
    OptionHolder::SetOptionForTheRun("mute in background", "disabled");
    runtime->SetFocused(false);
    EXPECT_GT(Peak(Listen(0.5f)), SILENCE);

    OptionHolder::SetOptionForTheRun("mute in background", "enabled");
    // Queued while muted, so that the last check can show it does not play late, once focus is
    // back.
    SoundManager::EnqueueSound(SoundEffectType::Explosion, {});
    Step(3);
    EXPECT_LT(Peak(Listen(0.2f)), SILENCE);

    runtime->SetFocused(true);
    EXPECT_GT(Peak(Listen(0.1f)), SILENCE);
    EXPECT_EQ(Audio().CountPlaying("explosion"), 0);
}

TEST_F(GameSound, EachOf32DronesHumsAndTheirWorkNeverClips) {
    LaunchAndPlay();
    OptionHolder::SetOptionForTheRun("volume", 1.f);
    for (const char* option : GROUP_OPTIONS)
        OptionHolder::SetOptionForTheRun(option, 1.f);
    MainSim::Inst()->SetupSim(ResearchWith({{"megafarm", 5}, {"expand", 5}, {"speed", 3}}), {}, false);
    // The main drone spawns others until spawn_drone returns something false, then works as well:
    // the 32 hums awaited below are its own and those of 31 more.
    Run(uR"(def work():
	while True:
		harvest()
		till()
		move(North)
		dig()
while spawn_drone(work):
	move(East)
work()
)");
    WaitUntil([&] { return Audio().CountPlaying("drone") == 32; });
    WaitUntil([&] { return Audio().CountPlaying("drone_mining") > 0; });
    const float peak = Peak(Listen(3));
    RecordProperty("peak", std::to_string(peak));
    // Samples at 1 or beyond are at full scale, where clipping begins, so the peak must stay below
    // it with every volume at its maximum.
    EXPECT_LT(peak, 1);

    MainSim::Inst()->StopMainExecution();
    WaitUntil(
        [&] { return Audio().CountPlaying("drone") == 1 && Audio().CountPlaying("drone_mining") == 0; });
}

TEST_F(GameSound, TheFarmWaitsWithAtMostFiveSoundsAndDropsThemWithoutAManager) {
    LaunchAndPlay();
    // All ten are queued before a frame can drain them, and each is a different effect, so the two
    // counts below tell a kept sound from a dropped one.
    for (int i = 0; i < 10; ++i)
        MainSim::Inst()->audio->EnqueueSound(static_cast<SoundEffectType>(i), {});
    Step();
    EXPECT_EQ(Audio().CountPlaying("harvest_pumpkin"), 1);
    EXPECT_EQ(Audio().CountPlaying("harvest_sunflower"), 0);

    Kill();
    for (int i = 0; i < 10; ++i)
        SoundManager::EnqueueSound(SoundEffectType::Till, {});
    EXPECT_FALSE(SoundManager::IsThrottled());
}

TEST(SoundReferences, EveryEffectHasItsOwnSoundAndAMissingOneIsAnError) {
    engine::SoundBank bank = engine::LoadSoundBank();
    const auto effects = SoundReferencesSO::Load(bank).effects;
    // A set folds duplicates: two effects sharing one sound would make it one smaller than the
    // list.
    EXPECT_EQ(std::set(effects.begin(), effects.end()).size(), effects.size());
    bank.erase("till");
    EXPECT_THROW(SoundReferencesSO::Load(bank), engine::JsonError);
}

} // namespace
} // namespace qeld
