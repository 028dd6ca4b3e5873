#include "driver/game_test.h"
#include "menus/load_screen/load_screen.h"
#include "menus/load_screen/save_card.h"

namespace qeld {
namespace {

using engine::DeviceProfile;

class Slots : public GameTest {
protected:
    explicit Slots(DeviceProfile profile = DeviceProfile::Phone()) : GameTest(profile) {
        data.Write("Saves/Save0/save.json", R"({"unlocks":["loops","speed_2"],"version":3})");
        data.Write("Saves/Save0/main.py", "harvest()\n");
        data.Write("Saves/Save10/save.json", R"({"version":3})");
        data.Write("Saves/Save2/save.json",
                   R"({"unlocks":["loops"],"version":3,"lastPlayed":"2026-03-01T13:30:00Z"})");
        data.Write("Saves/Save2/a.py", "");
        data.Write("Saves/Save2/b.py", "");
    }

    LoadScreen* Screen() { return Scene().GetInChildren<LoadScreen>(); }

    void OpenSlots() {
        Launch();
        Tap("Load");
        WaitUntil([&] { return Screen() && Screen()->IsOpen(); });
        Step(2);
    }
};

TEST_F(Slots, Look) {
    OpenSlots();
    SaveScreenshot("slots_phone");
    Tap("Save2");
    Step(2);
    SaveScreenshot("slots_phone_chosen");
    Tap("Dots");
    Step(2);
    SaveScreenshot("slots_phone_actions");
    Tap("Rename");
    Step(20);
    SaveScreenshot("slots_phone_rename");
    Rotate();
    Step(5);
    SaveScreenshot("slots_phone_rename_sideways");
    Press(engine::KeyCode::Escape);
    Step(5);
    SaveScreenshot("slots_phone_sideways");
}

} // namespace
} // namespace qeld
