/*
 * Answers clipboard, keyboard and shipped-file queries by combining what the Android runtime
 * reports. File queries turn a path into one relative to the package for listing, and into a full
 * "jar:" address for results and reads. The keyboard queries keep state between calls: a cached
 * device answer, and a baseline for the height the system bars cover.
 */
#include "platform/android/android_handler.h"

#include "engine/base/log.h"
#include "engine/base/text/strings.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace qeld {

bool AndroidHandler::HasClipboardText() {
    try {
        return runtime.PrimaryClipHasText();
    } catch (const std::exception&) {
        return true;
    }
}

bool AndroidHandler::IsHardwareKeyboardConnected() {
    const double now = engine::Time::UnscaledNow();
    if (keyboardCheckedAt && now - *keyboardCheckedAt < KEYBOARD_CACHE_SECONDS)
        return keyboardConnected;
    // Stamped before the query: an answer taken at 10.0 still serves at 10.3, and a call at 10.5
    // asks the devices again.
    keyboardCheckedAt = now;
    const std::vector<AndroidInputDevice> devices = runtime.InputDevices();
    // SOURCE_KEYBOARD has two bits set, so the masked value is compared with the whole constant; a
    // device with sources 0x001 shares one bit and does not count.
    keyboardConnected = std::ranges::any_of(devices, [](const AndroidInputDevice& device) {
        return !device.isVirtual &&
               (device.sources & AndroidInputDevice::SOURCE_KEYBOARD) ==
                   AndroidInputDevice::SOURCE_KEYBOARD &&
               device.keyboardType == AndroidInputDevice::KEYBOARD_TYPE_ALPHABETIC;
    });
    return keyboardConnected;
}

// Below the insets' SDK level, the least covered height seen since the screen's height last changed is
// taken for the system bars; whatever covers more is the keyboard.
int AndroidHandler::GetSoftKeyboardHeightPixels() {
    if (runtime.SdkLevel() >= INSETS_SDK)
        return runtime.ImeInsetBottom();
    const int screenHeight = runtime.ScreenHeight();
    // A new height, as after a rotation, makes the old baseline meaningless; -1 marks that none
    // has been measured.
    if (screenHeight != baselineScreenHeightPx) {
        baselineScreenHeightPx = screenHeight;
        systemBarsBaselinePx = -1;
    }
    const int covered = screenHeight - runtime.VisibleFrameHeight();
    // Returns before touching the baseline. A baseline of 0 would make the system bars count as
    // keyboard once they show.
    if (covered <= 0)
        return 0;
    // The first reading sets the baseline and so gives 0. On a 2000 pixel screen with 1900 visible
    // the baseline is 100; when 1200 are visible, 800 are covered and the keyboard is 700 high.
    if (systemBarsBaselinePx < 0 || covered < systemBarsBaselinePx)
        systemBarsBaselinePx = covered;
    return std::max(covered - systemBarsBaselinePx, 0);
}

// The root itself becomes the empty path, and a path that is already relative passes unchanged.
std::string AndroidHandler::RelativePath(std::string_view path) const {
    if (path == StreamingAssetsPath())
        return {};
    return engine::ReplaceAll(path, StreamingAssetsPath() + "/", "");
}

std::string AndroidHandler::FullPath(std::string_view relative) const {
    return relative.empty() ? StreamingAssetsPath() : StreamingAssetsPath() + "/" + std::string(relative);
}

bool AndroidHandler::StreamingDirectoryExists(std::string_view path) {
    return !runtime.ListAssets(RelativePath(path)).empty();
}

bool AndroidHandler::StreamingFileExists(std::string_view path) {
    const std::string relative = RelativePath(path);
    // A path that lists entries is a folder, not a file.
    if (!runtime.ListAssets(relative).empty())
        return false;
    // The parent is cut at the last forward slash, so backslashes are turned first: "maps\a.txt"
    // gives the parent "maps". Without a slash the parent is the package root.
    const std::string slashed = engine::ReplaceAll(relative, "\\", "/");
    const size_t slash = slashed.rfind('/');
    const std::string parent = slash == std::string::npos ? "" : slashed.substr(0, slash);
    const std::vector<std::string> siblings = runtime.ListAssets(parent);
    return std::ranges::find(siblings, GetStreamingFileName(slashed)) != siblings.end();
}

std::vector<std::string> AndroidHandler::GetFilesInStreamingDirectory(std::string_view path) {
    const std::string relative = RelativePath(path);
    std::vector<std::string> files;
    // Joining an empty folder with a slash would give "/name", so the root's entries are used
    // bare. The results are full addresses, which Read takes as they are.
    for (const std::string& name : runtime.ListAssets(relative))
        files.push_back(FullPath(relative.empty() ? name : relative + "/" + name));
    return files;
}

std::vector<std::string> AndroidHandler::GetDirectoriesInStreamingDirectory(std::string_view path) {
    const std::string relative = RelativePath(path);
    std::vector<std::string> folders;
    for (const std::string& name : runtime.ListAssets(relative)) {
        const std::string entry = relative.empty() ? name : relative + "/" + name;
        // A listing does not tell folders from files, so each entry is listed in turn; one that
        // holds nothing is left out.
        if (!runtime.ListAssets(entry).empty())
            folders.push_back(FullPath(entry));
    }
    return folders;
}

std::optional<std::string> AndroidHandler::Read(std::string_view path) {
    const std::string address = path.starts_with("jar:") ? std::string(path) : FullPath(path);
    std::string error;
    std::optional<std::string> bytes = runtime.Fetch(address, error);
    if (!bytes)
        engine::LogError("Failed to read: {} - {}", path, error);
    return bytes;
}

// A failed read and an empty file both give an empty text; ReadStreamingBytesAsync tells them
// apart.
std::string AndroidHandler::ReadStreamingFileText(std::string_view path) {
    return Read(path).value_or("");
}

engine::Task<std::optional<std::string>> AndroidHandler::ReadStreamingBytesAsync(std::string path) {
    co_return Read(path);
}

} // namespace qeld
