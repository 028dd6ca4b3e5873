/*
 * Checks what the Android handler answers about shipped files, the clipboard and keyboards,
 * against a simulated phone. The fixtures differ only in the SDK of their device profile, which
 * decides how the height of the soft keyboard is found. The tests change the state of the
 * simulated device or its services and then ask the handler again.
 */
#include "driver/interface_test.h"
#include "platform/android/android_handler.h"
#include "platform/platform_manager.h"

namespace qeld {
namespace {

engine::DeviceProfile PhoneOfSdk(int sdk) {
    engine::DeviceProfile profile = engine::DeviceProfile::Phone();
    profile.androidSdk = sdk;
    return profile;
}

class AndroidPhone : public InterfaceTest {
protected:
    explicit AndroidPhone(int sdk = 34) : InterfaceTest(PhoneOfSdk(sdk)) {}
    // The cast to a reference throws std::bad_cast if the platform manager holds another kind of
    // handler, so no test can run on against the wrong platform.
    AndroidHandler& Handler() { return dynamic_cast<AndroidHandler&>(*PlatformManager::Handler()); }
    // Most of the calls below take such a full path, but ReadStreamingBytesAsync takes one
    // relative to the shipped folder.
    std::string Shipped(std::string_view relative) {
        return Handler().StreamingAssetsPath() + "/" + std::string(relative);
    }
};

class OlderAndroidPhone : public AndroidPhone {
protected:
    // SDK 29 is the last before Android reports the keyboard's insets by type.
    OlderAndroidPhone() : AndroidPhone(29) {}
};

TEST_F(AndroidPhone, ServesTheShippedFilesFromInsideThePackage) {
    AndroidHandler& handler = Handler();
    EXPECT_TRUE(handler.StreamingAssetsPath().starts_with("jar:"));
    EXPECT_TRUE(handler.StreamingDirectoryExists(Shipped("Content")));
    EXPECT_FALSE(handler.StreamingDirectoryExists(Shipped("Content/items.json")));
    EXPECT_TRUE(handler.StreamingFileExists(Shipped("Content/items.json")));
    EXPECT_FALSE(handler.StreamingFileExists(Shipped("Content"))) << "a folder";
    EXPECT_FALSE(handler.StreamingFileExists(Shipped("Nowhere/items.json")));
    // A path that climbs out of the shipped folder is answered as not found.
    EXPECT_FALSE(handler.StreamingFileExists(Shipped("../CMakeLists.txt")));
    // Listings return full paths in the form they were asked in, so an entry can go straight into
    // the other calls.
    EXPECT_THAT(handler.GetFilesInStreamingDirectory(Shipped("Content")),
                testing::Contains(Shipped("Content/items.json")));
    EXPECT_THAT(handler.GetDirectoriesInStreamingDirectory(Handler().StreamingAssetsPath()),
                testing::Contains(Shipped("Content")));
    EXPECT_EQ(PlatformHandler::GetStreamingFileName(Shipped("Content/items.json")), "items.json");
    EXPECT_NE(handler.ReadStreamingFileText(Shipped("Content/items.json")).find("\"hay\""),
              std::string::npos);

    // The caller spins on the read, so it must be done within the call.
    const engine::Task<std::optional<std::string>> bytes =
        handler.ReadStreamingBytesAsync("Content/items.json");
    EXPECT_FALSE(bytes.IsRunning());
    // A missing file reads as empty text, and only the logged error tells it from a file that is
    // empty.
    EXPECT_EQ(handler.ReadStreamingFileText(Shipped("Content/none.json")), "");
    EXPECT_EQ(log.TakeErrors().size(), 1);
}

TEST_F(AndroidPhone, AsksTheRuntimeForClipboardKeyboardsAndInsets) {
    AndroidHandler& handler = Handler();
    EXPECT_FALSE(handler.HasClipboardText());
    services.clipboard = u"move(North)";
    EXPECT_TRUE(handler.HasClipboardText());

    // This first question also starts the time for which the answer is kept, so the keyboard
    // connected next is not seen until the wait is over.
    EXPECT_FALSE(handler.IsHardwareKeyboardConnected()) << "only the virtual keyboard";
    runtime->device.hardwareKeyboardConnected = true;
    EXPECT_FALSE(handler.IsHardwareKeyboardConnected()) << "the answer stands for a moment";
    Wait(0.5f);
    EXPECT_TRUE(handler.IsHardwareKeyboardConnected());

    runtime->device.softKeyboardHeight = 700;
    EXPECT_EQ(handler.GetSoftKeyboardHeightPixels(), 700);
}

// Without insets, the smallest covered height is taken for the system bars.
TEST_F(OlderAndroidPhone, EstimatesTheKeyboardFromTheVisibleFrame) {
    AndroidHandler& handler = Handler();
    runtime->device.softKeyboardHeight = 700;
    // The height is what is covered now less the smallest cover seen: first 700 - 700 = 0, then
    // the baseline falls to 0, and the last reading gives 700 - 0 = 700.
    EXPECT_EQ(handler.GetSoftKeyboardHeightPixels(), 0) << "the first reading becomes the baseline";
    runtime->device.softKeyboardHeight = 0;
    EXPECT_EQ(handler.GetSoftKeyboardHeightPixels(), 0);
    runtime->device.softKeyboardHeight = 700;
    EXPECT_EQ(handler.GetSoftKeyboardHeightPixels(), 700);
}

} // namespace
} // namespace qeld
