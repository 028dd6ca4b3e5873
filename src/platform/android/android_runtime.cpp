/*
 * Answers the Android queries from the engine's device and assets folder. Package paths go through
 * InPackage, which maps them under the assets root or refuses them, before ListAssets or Fetch
 * touches the disk. The screen, keyboard and clipboard answers are read from the device at each
 * call, and nothing is cached here.
 */
#include "platform/android/android_runtime.h"

#include "engine/base/files/assets.h"
#include "engine/base/files/file_system.h"
#include "engine/device/device.h"

#include <algorithm>

namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;

// Has no trailing slash; Fetch and the handler add it themselves.
constexpr std::string_view STREAMING_ASSETS = "jar:file:///data/app/qeld/base.apk!/assets";
constexpr int VIRTUAL_KEYBOARD_ID = -1;
constexpr int HARDWARE_KEYBOARD_ID = 3;

// A package path never climbs out of the package.
std::optional<Path> InPackage(std::string_view relative) {
    // Normalising first brings any climb to the front: "a/../b" becomes "b" and is accepted, while
    // "a/../../b" becomes "../b" and is refused. An empty path stays empty and means the assets
    // root.
    const Path path = Path(std::string(relative)).lexically_normal();
    if (path.is_absolute() || (!path.empty() && *path.begin() == ".."))
        return std::nullopt;
    return engine::Assets::Root() / path;
}

} // namespace

int AndroidRuntime::SdkLevel() const {
    return device.profile.androidSdk;
}

std::string_view AndroidRuntime::StreamingAssetsPath() {
    return STREAMING_ASSETS;
}

std::vector<std::string> AndroidRuntime::ListAssets(std::string_view relative) const {
    std::vector<std::string> names;
    const std::optional<Path> folder = InPackage(relative);
    if (!folder || !FileSystem::FolderExists(*folder))
        return names;
    for (const Path& file : FileSystem::ListFiles(*folder))
        names.push_back(file.filename().string());
    for (const Path& child : FileSystem::ListFolders(*folder))
        names.push_back(child.filename().string());
    // Files and folders are gathered separately, and sorting merges them into one order by name.
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> AndroidRuntime::Fetch(std::string_view address, std::string& error) const {
    const std::string prefix = std::string(STREAMING_ASSETS) + "/";
    // The prefix includes the slash, so the bare root address fails, as does any address outside
    // the package. A folder fails at the file check below.
    const std::optional<Path> file =
        address.starts_with(prefix) ? InPackage(address.substr(prefix.size())) : std::nullopt;
    if (!file || !FileSystem::FileExists(*file)) {
        error = "HTTP/1.1 404 Not Found";
        return std::nullopt;
    }
    return FileSystem::ReadBytes(*file);
}

bool AndroidRuntime::PrimaryClipHasText() const {
    return !device.services.Clipboard().empty();
}

std::vector<AndroidInputDevice> AndroidRuntime::InputDevices() const {
    // The virtual keyboard is listed even with no hardware attached. Its source and type equal the
    // hardware one's, so only isVirtual separates them.
    std::vector<AndroidInputDevice> devices{{VIRTUAL_KEYBOARD_ID, true, AndroidInputDevice::SOURCE_KEYBOARD,
                                             AndroidInputDevice::KEYBOARD_TYPE_ALPHABETIC}};
    if (device.hardwareKeyboardConnected)
        devices.push_back({HARDWARE_KEYBOARD_ID, false, AndroidInputDevice::SOURCE_KEYBOARD,
                           AndroidInputDevice::KEYBOARD_TYPE_ALPHABETIC});
    return devices;
}

int AndroidRuntime::ImeInsetBottom() const {
    return device.softKeyboardHeight;
}

int AndroidRuntime::ScreenHeight() const {
    return device.ScreenSize().y;
}

int AndroidRuntime::VisibleFrameHeight() const {
    // The height outside the safe area is taken as the system bars. On a 2000 pixel screen with a
    // safe area of 1880 they take 120, and a keyboard of 700 leaves 1180 visible.
    const int systemBars = ScreenHeight() - static_cast<int>(device.SafeArea().Size().y);
    return std::max(ScreenHeight() - systemBars - device.softKeyboardHeight, 0);
}

} // namespace qeld
