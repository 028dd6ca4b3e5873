#pragma once

#include "platform/android/android_runtime.h"
#include "platform/mobile_handler.h"

namespace qeld {

// The handler of Android: the mobile one, with the clipboard, the keyboards and the shipped files asked of
// the Android runtime.
class AndroidHandler : public MobileHandler {
public:
    AndroidHandler(PlatformPorts ports, AndroidRuntime runtime)
        : MobileHandler(ports, true), runtime(runtime) {}

    // A failed query answers true, so that pasting is still offered.
    bool HasClipboardText() override;
    // The keyboard host asks every frame, and going through the input devices is slow on a phone, so an
    // answer stands for a moment.
    bool IsHardwareKeyboardConnected() override;
    int GetSoftKeyboardHeightPixels() override;

    // The shipped files lie inside the package, behind a "jar:" address; a folder that lists nothing does
    // not exist there.
    std::string StreamingAssetsPath() const override {
        return std::string(AndroidRuntime::StreamingAssetsPath());
    }
    bool StreamingDirectoryExists(std::string_view path) override;
    bool StreamingFileExists(std::string_view path) override;
    std::vector<std::string> GetFilesInStreamingDirectory(std::string_view path) override;
    std::vector<std::string> GetDirectoriesInStreamingDirectory(std::string_view path) override;
    std::string ReadStreamingFileText(std::string_view path) override;
    // Read at once, as the package read completes within the call.
    engine::Task<std::optional<std::string>> ReadStreamingBytesAsync(std::string path) override;

    static constexpr double KEYBOARD_CACHE_SECONDS = 0.4;
    static constexpr int INSETS_SDK = 30;

private:
    std::string RelativePath(std::string_view path) const;
    std::string FullPath(std::string_view relative) const;
    std::optional<std::string> Read(std::string_view path);

    AndroidRuntime runtime;
    std::optional<double> keyboardCheckedAt;
    bool keyboardConnected = false;
    int systemBarsBaselinePx = -1;
    int baselineScreenHeightPx = -1;
};

} // namespace qeld
