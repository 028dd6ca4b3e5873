#pragma once

#include "engine/base/event.h"
#include "engine/base/files/file_system.h"
#include "engine/base/singleton.h"
#include "engine/device/device_profile.h"
#include "engine/device/key_feedback.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qeld::engine {

// What a device does beyond its screen. The host answers for the real one; this base keeps it all in memory.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual std::u16string Clipboard() { return clipboard; }
    virtual void SetClipboard(std::u16string_view text) { clipboard = text; }
    // Hands an address or a path to the system's opener, as one argument. False when nothing could open it,
    // as on a system without an opener.
    virtual bool Open(const std::string& target) {
        opened.push_back(target);
        return hasOpener;
    }
    // A tag such as "de-CH".
    virtual std::string Locale() { return locale; }
    // What the owner calls this device, in UTF-8; "" when it has no name.
    virtual std::string Name() { return name; }

    // Where the stand-in for the platform's game service keeps its accounts; empty for a device without one.
    std::filesystem::path gameServiceFolder;
    // Where the desktop's companion apps find the game; empty for a device without them.
    std::filesystem::path companionFolder;

    std::u16string clipboard;
    std::vector<std::string> opened;
    bool hasOpener = true;
    std::string locale = "en-US";
    std::string name;
    // What the document picker shows: it never goes above the root, and starts at home (the user's home
    // folder when empty).
    Path documentsRoot = "/";
    Path documentsHome;
};

// One request to the vibrator: a predefined effect of the system, or else a waveform. An empty one stops it.
struct VibrationRequest {
    std::optional<int> predefinedEffect;
    std::vector<std::int64_t> timingsMs;
    // 0 to 255. Without them the timings alternate off and on.
    std::vector<int> amplitudes;
};

enum class WindowMode { Windowed, Borderless, Fullscreen };

// What the game wants of the display. The host reads it after every frame.
struct DisplayRequest {
    struct Cursor {
        // A picture among the assets; empty for the system's arrow.
        std::string picture;
        // From the picture's top left.
        Vec2i hotspot{};

        bool operator==(const Cursor&) const = default;
    };

    // 0 or less for no limit. A vSyncCount above 0 takes its place: a frame every so many refreshes.
    int targetFrameRate = 30;
    int vSyncCount = 0;
    // Only every so many frames are drawn; all of them are updated.
    int renderFrameInterval = 1;
    // The refresh rate asked of the panel; 0 leaves it to the system.
    float refreshRate = 0;
    bool keepAwake = false;
    bool allowUpsideDown = true;
    // A desktop's window only.
    WindowMode windowMode = WindowMode::Windowed;
    std::optional<Vec2i> resolution;
    Cursor cursor;
    // Where the game asks for no cursor of its own, the pointer takes the shape of the text cursor inside
    // these bands: fractions of the screen, y from its top.
    std::vector<Rect> textBeamBands;

    // Whether the pointer at a point of the screen (fractions, y from the top) shows the text cursor.
    bool ShowsTextBeamAt(Vec2 fraction) const;
};

// Work that should end even when the app goes to the background or quits meanwhile, such as a save on its way
// to the cloud. A phone's system grants an app a little time in the background for it: while a claim is held,
// the host goes on running the app's tasks there, drawing nothing and stepping no scene.
class BackgroundWork {
public:
    // How long the system lets claimed work run on after the app went to the background, and after it was
    // told to end.
    static constexpr float BACKGROUND_SECONDS = 30;
    static constexpr float QUIT_SECONDS = 3;

    // Held until the returned handle goes.
    [[nodiscard]] std::shared_ptr<const void> Claim() const { return claims; }
    bool IsClaimed() const { return claims.use_count() > 1; }

private:
    std::shared_ptr<const int> claims = std::make_shared<const int>(0);
};

// The device that the game believes it runs on. Main thread only.
class Device : public Singleton<Device> {
public:
    Device(DeviceProfile profile, DeviceServices& services);
    ~Device();

    const DeviceProfile profile;
    DeviceServices& services;
    DisplayRequest display;
    bool hardwareKeyboardConnected = false;
    bool mouseConnected = false;
    // Plugging a keyboard in or out; unplugging raises keyboardRemoved.
    void SetHardwareKeyboardConnected(bool connected);
    Event<> keyboardRemoved;
    bool hasFocus = true;
    BackgroundWork backgroundWork;
    // No profile has a keyboard of the system's own, so only a test sets this.
    int softKeyboardHeight = 0;
    // A PC has no motor, so only a test listens.
    Event<const VibrationRequest&> vibrated;
    // Present where the device has a vibrator; its ticks vibrate.
    KeyFeedbackPlugin keyFeedback;

    // In pixels from the bottom left. A size that passes square is a rotation.
    Vec2i ScreenSize() const { return screenSize; }
    void SetScreenSize(Vec2i size) { screenSize = glm::max(size, 1); }
    bool IsLandscape() const { return screenSize.x >= screenSize.y; }
    float Dpi() const;
    Rect SafeArea() const;
    // The notch, as the system reports display cutouts: screen rectangles from the bottom left.
    std::vector<Rect> DisplayCutouts() const;
    float CornerRadius() const;
    // The panel's own resolution, whichever way up it is held.
    Vec2i NativeDisplayPx() const { return profile.screenSize; }

    // The rate at which the host should run frames; none for as fast as it can.
    std::optional<float> FrameRateLimit() const;

    // The app ends after this frame.
    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

private:
    float Pixels(float millimetres) const;

    Vec2i screenSize{};
    bool quitRequested = false;
    Subscription keyTicks;
};

} // namespace qeld::engine
