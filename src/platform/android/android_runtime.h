#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

namespace engine {
class Device;
}

struct AndroidInputDevice {
    static constexpr int SOURCE_KEYBOARD = 0x101;
    static constexpr int KEYBOARD_TYPE_ALPHABETIC = 2;

    int id = 0;
    bool isVirtual = false;
    int sources = 0;
    int keyboardType = 0;
};

// What the Android runtime answers the handler: the package's shipped files, the clipboard, the input
// devices and the window's insets. On this machine the device that the host plays answers for it, from
// the assets folder and its own state.
class AndroidRuntime {
public:
    explicit AndroidRuntime(engine::Device& device) : device(device) {}

    int SdkLevel() const;
    // The address of the shipped files inside the package.
    static std::string_view StreamingAssetsPath();
    // The names directly inside a folder of the package; empty for a file or a missing folder.
    std::vector<std::string> ListAssets(std::string_view relative) const;
    // A web request for a "jar:" address, done when it returns. None, with the reason, when it fails.
    std::optional<std::string> Fetch(std::string_view address, std::string& error) const;

    // Whether the primary clip's description has a text type.
    bool PrimaryClipHasText() const;
    std::vector<AndroidInputDevice> InputDevices() const;
    // The bottom inset of the input method, from SDK level 30 on.
    int ImeInsetBottom() const;
    // The height of the window's visible display frame, which the keyboard and the system bars shorten.
    int VisibleFrameHeight() const;
    int ScreenHeight() const;

private:
    engine::Device& device;
};

} // namespace qeld
