#pragma once

#include "core/options/option_table.h"
#include "engine/base/event.h"
#include "engine/base/math/math.h"
#include "platform/leaderboard_entry_data.h"
#include "platform/vibration/vibration_pattern.h"

#include <optional>

namespace qeld {

// What the game asks of the platform it runs on. This base is the handler of a desktop; main thread only.
class PlatformHandler {
public:
    virtual ~PlatformHandler() = default;

    // The app is about to sleep, and may never wake.
    engine::Event<> PlatformRequestSave;

    // Each is raised in the first frame and then on every change. The argument says "landscape".
    engine::Event<bool> OnOrientationChanged;
    engine::Event<> OnScreenGeometryChanged;

    virtual void Init() {}
    virtual void Release() {}
    virtual void Update();
    virtual void OnApplicationPaused(bool /*paused*/) {}

    // A square screen counts as landscape.
    bool IsLandscape() const;

    // Plays unless the player's option asks for less than `level`.
    void Vibrate(VibrationPreset preset, float strength, VibrationLevel level);
    virtual bool CanVibrate() const { return false; }
    static VibrationLevel ChosenVibrationLevel();

    // The option "vibration" was once a switch.
    static void MigrateLegacyVibration(OptionTable& options);

    virtual int GetSoftKeyboardHeightPixels();
    virtual bool IsHardwareKeyboardConnected() { return false; }
    virtual bool HasClipboardText();

    // False when the platform cannot, and the caller should open it as a link.
    virtual bool OpenExternalPath(std::string_view path);

    // Submits a score in milliseconds, 0 for none. A platform that keeps no leaderboards never answers.
    virtual void LoadLeaderboard(std::string_view /*boardName*/, int /*score*/,
                                 LeaderboardCallback /*onPlayerLoaded*/,
                                 LeaderboardCallback /*onEntriesLoaded*/) {}

protected:
    virtual void PlayVibration(VibrationPreset, float /*strength*/) {}

private:
    struct Geometry {
        engine::Vec2i screenSize;
        engine::Rect safeArea;

        bool operator==(const Geometry&) const = default;
    };

    void AllowOrientations();

    std::optional<Geometry> lastGeometry;
    std::optional<bool> lastLandscape;
    std::optional<bool> upsideDownAllowed;
};

} // namespace qeld
