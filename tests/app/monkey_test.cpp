// QELD_MONKEY_FRAMES sets how long each of these runs, and QELD_MONKEY_SEED what it does.

#include "app/monkey.h"
#include "driver/game_test.h"
#include "driver/late_game.h"
#include "editor/window/code_window.h"
#include "platform/platform_manager.h"
#include "support/env_setting.h"

#include <fmt/core.h>

namespace qeld {
namespace {

using engine::DeviceProfile;

// The length is a threshold, not an exact count, because an act is never cut short: a run at frame
// 998 whose next act takes 10 frames ends at 1008.
constexpr int SHORT_STRETCH = 1000;

// The parameter is the name of a device profile, so every TEST_P here runs once for each name in
// the instantiation at the end.
class MonkeyTest : public GameTest, public testing::WithParamInterface<const char*> {
protected:
    MonkeyTest() : GameTest(DeviceProfile::Named(GetParam()).value()) {}

    // The save is written before the launch so that it is already on disk when the game starts,
    // and the program in the "main" window runs before the first act.
    void StartSwarm() {
        LateGameSave::Swarm().WriteTo(data);
        LaunchAndPlay();
        ASSERT_TRUE(CodeWindowNamed(*this, "main").StartExecution(false));
    }

    void LetItLoose() {
        const int frames = EnvSetting("QELD_MONKEY_FRAMES", SHORT_STRETCH);
        // The loop has no step of its own, since the act reports how many frames it used. Errors
        // are taken after each act, so a failure stops the run while the act that led to it is
        // still the last line of the trail.
        for (int frame = 0; frame < frames;) {
            frame += monkey.Act();
            ASSERT_THAT(log.TakeErrors(), testing::IsEmpty()) << "In frame " << frame << ", after:\n"
                                                              << monkey.Trail();
        }
    }

    Monkey monkey{*this, EnvSetting("QELD_MONKEY_SEED", 1)};
};

TEST_P(MonkeyTest, NewGameSurvives) {
    LaunchAndPlay();
    LetItLoose();
}

TEST_P(MonkeyTest, NewGameWithTheTutorialSurvives) {
    playsTutorial = true;
    LaunchAndPlay();
    LetItLoose();
}

TEST_P(MonkeyTest, LateGameSurvives) {
    StartSwarm();
    LetItLoose();
}

// ThreadSanitizer reports the software renderer's own threads, so nothing is drawn here.
TEST_P(MonkeyTest, ThreadsOfTheLateGameDoNotRace) {
    monkey.draws = false;
    StartSwarm();
    LetItLoose();
}

// The stand-in game service changes its mind every few seconds while the monkey plays, and the
// achievements button is pressed now and then.
class ServiceMonkeyTest : public GameTest {
protected:
    // This body runs after the members below are built, so the folder already has its path.
    ServiceMonkeyTest() : GameTest(DeviceProfile::Phone()) { services.gameServiceFolder = service.path; }

    void ChangeTheService() {
        const auto pick = [&](std::initializer_list<std::string_view> choices) {
            return *(choices.begin() + random.Next(static_cast<int>(choices.size())));
        };
        service.Write("service.txt",
                      fmt::format("account = {}\nsilent sign in = {}\nchooser = {}\nachievements = {}\n",
                                  pick({"ada Ada", "ben Ben", "none"}), pick({"on", "off", "hold"}),
                                  pick({"sign in", "cancel", "fail", "hold", "ask"}),
                                  pick({"answer", "fail", "hold"})));
    }

    TempFolder service;
    // A generator apart from the monkey's own, though seeded alike: draws for the service do not
    // shift the monkey's choices.
    engine::Random random{EnvSetting("QELD_MONKEY_SEED", 1)};
    Monkey monkey{*this, EnvSetting("QELD_MONKEY_SEED", 1)};
};

TEST_F(ServiceMonkeyTest, TheGameServiceSurvivesAFickleTester) {
    // Written once before the launch, so that the game finds a service file when it starts.
    ChangeTheService();
    LaunchAndPlay();
    const int frames = EnvSetting("QELD_MONKEY_FRAMES", SHORT_STRETCH);
    for (int frame = 0, nextChange = 0; frame < frames;) {
        frame += monkey.Act();
        // Changes fall between acts. With nextChange at 0 the first act is always followed by one;
        // if that ends at frame 12 and 100 is drawn, the next comes after the act that reaches
        // frame 112.
        if (frame >= nextChange) {
            ChangeTheService();
            nextChange = frame + random.Next(60, 300);
            if (PlatformHandler* handler = PlatformManager::Handler(); handler && random.NextDouble() < 0.3)
                handler->ShowAchievementsAsync();
        }
        ASSERT_THAT(log.TakeErrors(), testing::IsEmpty()) << "In frame " << frame << ", after:\n"
                                                          << monkey.Trail();
    }
}

// The parameter doubles as the test's suffix, as in On/MonkeyTest.LateGameSurvives/phone, so a new
// profile name must hold only characters that GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(On, MonkeyTest, testing::Values("tablet", "phone", "desktop"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace qeld
