#pragma once

#include "driver/game_driver.h"
#include "driver/screen_test.h"

namespace qeld {

using GameTest = DrivenTest<GameDriver>;

// The game on each profile, with Play already pressed.
template <engine::DeviceProfile (*Profile)()>
class PlayedGame : public GameTest {
protected:
    PlayedGame() : GameTest(Profile()) {}
    void SetUp() override { LaunchAndPlay(); }
};

using PhoneGame = PlayedGame<engine::DeviceProfile::Phone>;
using TabletGame = PlayedGame<engine::DeviceProfile::Tablet>;
using DesktopGame = PlayedGame<engine::DeviceProfile::Desktop>;

} // namespace qeld
