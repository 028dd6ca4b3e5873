#include "cloud/two_devices.h"
#include "editor/window/code_window.h"
#include "engine/base/files/file_system.h"
#include "engine/base/text/unicode.h"
#include "support/service_calls.h"
#include "workspace/workspace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

// The start with a cloud: the saves are mended before the boot's sync reads them, and a sync that did not get
// through leaves the cloud owed, not silenced.
namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;
using testing::HasSubstr;
using testing::Not;

const std::string LAST_CODE = "harvest()\n";

Path MainOf(GameDriver& device) {
    return device.data.path / "Saves" / "Save0" / "main.py";
}

// A run whose last save leaves code in "main" that no backup holds yet.
void PlayARunThatWritesMain(GameDriver& device) {
    Launch(device);
    device.Tap("Play");
    device.Wait(1);
    Workspace& workspace = *device.Scene().GetInChildren<Workspace>();
    workspace.GetOpenWindow("main")->Content<CodeWindow>()->ApplyExternalCode(engine::ToUtf16(LAST_CODE));
    device.Tap("Menu");
    device.WaitUntil([&] { return device.FindReachable("Play") != nullptr; });
    SettleTheCloud(device);
    device.Quit();
}

struct Damage {
    std::string_view name;
    std::function<void(const Path&)> done;
};

// Damage that the disk took while the game was closed is no change of the player's: the device takes the
// file back as the cloud holds it, sends nothing, and a new device gets the code as it was last saved.
TEST(CloudStart, ACodeFileDamagedWhileTheGameWasClosedComesBackAsTheCloudHoldsIt) {
    for (const Damage& damage : {
             Damage{"garbled", [](const Path& file) { FileSystem::Append(file, "\xff\xfe\x80"); }},
             Damage{"deleted", [](const Path& file) { FileSystem::Remove(file); }},
         }) {
        SCOPED_TRACE(damage.name);
        TwoDevices devices;
        PlayARunThatWritesMain(devices.Phone());
        ASSERT_EQ(FileSystem::ReadBytes(MainOf(devices.Phone())), LAST_CODE);
        const int commits = devices.Commits();
        damage.done(MainOf(devices.Phone()));

        LogText log;
        Launch(devices.Phone());
        SettleTheCloud(devices.Phone());
        EXPECT_EQ(devices.Commits(), commits) << log.Text();
        EXPECT_EQ(FileSystem::ReadBytes(MainOf(devices.Phone())), LAST_CODE);
        devices.Phone().Quit();

        Launch(devices.Tablet());
        EXPECT_EQ(FileSystem::ReadBytes(MainOf(devices.Tablet())), LAST_CODE);
    }
}

} // namespace
} // namespace qeld
