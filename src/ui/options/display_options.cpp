/*
 * Reads option strings and passes the outcome to the device's display request, the graphics
 * quality levels or FrameRates. Desktop and mobile take separate paths: SetFrameLimit looks the
 * desktop value up in two tables, and both kinds of limit end in SetFrameLoop, which keeps
 * VSyncFallback in step with the request. Mobile parses its rate from the text and hands it to
 * FrameRates.
 */
#include "ui/options/display_options.h"

#include "core/options/option_holder.h"
#include "engine/base/text/format.h"
#include "engine/base/text/strings.h"
#include "engine/device/device.h"
#include "engine/gfx/graphics.h"
#include "platform/frame_rates.h"
#include "platform/platform_manager.h"
#include "ui/options/vsync_fallback.h"

namespace qeld::DisplayOptions {
namespace {

using engine::Device;

constexpr std::pair<std::string_view, int> VSYNC_COUNTS[] = {
    {"full vsync", 1}, {"half vsync", 2}, {"1/4 vsync", 4}};
constexpr std::pair<std::string_view, int> FIXED_RATES[] = {{"60 fps", 60}, {"30 fps", 30}, {"10 fps", 10}};

std::optional<engine::Vec2i> ChosenResolution() {
    const std::string text = OptionHolder::GetString("resolution");
    const std::vector<std::string_view> sides = engine::Split(text, "x");
    // An empty optional is never greater than 0, so a side that is no number fails here and the
    // dereference is valid: "1920x1080" passes, "1920x" and "0x600" do not.
    if (sides.size() == 2 && engine::ParseInt(sides[0]) > 0 && engine::ParseInt(sides[1]) > 0)
        return engine::Vec2i(*engine::ParseInt(sides[0]), *engine::ParseInt(sides[1]));
    engine::LogError("Invalid resolution format. Expected 'widthxheight'. Using current resolution instead.");
    return std::nullopt;
}

void SetFrameLoop(int vSyncCount, int targetFrameRate) {
    Device::Inst()->display.vSyncCount = vSyncCount;
    Device::Inst()->display.targetFrameRate = targetFrameRate;
    // Arming again also clears a fallback in force, so each change of the vsync count starts a new
    // detection. A fixed rate needs no watching.
    if (VSyncFallback* fallback = VSyncFallback::Inst())
        vSyncCount > 0 ? fallback->Arm(targetFrameRate) : fallback->Disarm();
}

void SetVSync(int count) {
    // Needs at least one refresh rate and takes the highest. At 144 Hz a count of 4 expects 36
    // frames a second.
    const float refreshRate = std::ranges::max(Device::Inst()->profile.refreshRates);
    SetFrameLoop(count, std::max(engine::RoundToInt(refreshRate / static_cast<float>(count)), 1));
}

} // namespace

void ApplyConfiguredFrameLimit() {
    if (PlatformManager::IsMobile())
        FrameRates::Apply(SavedMobileFrameRate());
    else
        SetFrameLimit();
}

std::vector<engine::QualityLevel> QualityLevels() {
    // SetGraphics selects the first three by index, so their order must stay; the mobile level is
    // found by name.
    return {{"Low", {.renderScale = 0.5f, .msaaSamples = 1, .shadowDistance = 15}},
            {"Medium", {.renderScale = 0.75f, .msaaSamples = 2, .shadowDistance = 20}},
            {"High", {.renderScale = 1, .msaaSamples = 4, .shadowDistance = 30}},
            {std::string(MOBILE_QUALITY_LEVEL),
             {.renderScale = 2.0f / 3, .msaaSamples = 4, .shadowDistance = 20}}};
}

void SetGraphics() {
    constexpr std::pair<std::string_view, int> LEVELS[] = {{"low", 0}, {"medium", 1}, {"high", 2}};
    const std::string chosen = OptionHolder::GetString("graphics");
    for (const auto& [name, index] : LEVELS) {
        engine::Graphics* graphics = engine::Graphics::Inst();
        if (chosen == name && graphics)
            graphics->qualityLevels.Select(index, graphics->shading.settings);
    }
    SetFrameLimit();
}

void SetMobileGraphics() {
    const engine::Graphics* graphics = engine::Graphics::Inst();
    // Selects the level only when another is current, but the frame rate is applied regardless.
    if (graphics && graphics->qualityLevels.CurrentName() != MOBILE_QUALITY_LEVEL)
        SetQualityLevelByName(MOBILE_QUALITY_LEVEL);
    FrameRates::Apply(SavedMobileFrameRate());
}

void SetQualityLevelByName(std::string_view levelName) {
    engine::Graphics* graphics = engine::Graphics::Inst();
    const std::optional<int> index = graphics ? graphics->qualityLevels.Find(levelName) : std::nullopt;
    if (!index) {
        engine::LogError("SetQualityLevelByName: quality level '{}' not found", levelName);
        return;
    }
    graphics->qualityLevels.Select(*index, graphics->shading.settings);
    engine::LogInfo("Quality level set to '{}' (index {})", levelName, *index);
}

int SavedMobileFrameRate() {
    return ParseMobileFrameRate(OptionHolder::GetString("mobile frames", "30 fps"));
}

int ParseMobileFrameRate(std::string_view value) {
    // Without a space, find gives npos and substr takes the whole text, so "60" reads like "60
    // fps".
    return engine::ParseInt(value.substr(0, value.find(' '))).value_or(FrameRates::MINIMUM_RATE);
}

std::string MobileFrameRateValue(int rate) {
    return fmt::format("{} fps", rate);
}

void SetScreenMode() {
    engine::DisplayRequest& display = Device::Inst()->display;
    const std::string mode = OptionHolder::GetString("screen mode");
    if (mode == "fullscreen") {
        display.windowMode = engine::WindowMode::Borderless;
        // A malformed resolution clears the request rather than keeping the previous one.
        display.resolution = ChosenResolution();
    } else if (mode == "windowed") {
        display.windowMode = engine::WindowMode::Windowed;
    }
}

void SetFrameLimit() {
    // A value in neither table leaves the frame loop as it is.
    const std::string chosen = OptionHolder::GetString("frames");
    for (const auto& [name, count] : VSYNC_COUNTS) {
        if (chosen == name)
            SetVSync(count);
    }
    for (const auto& [name, rate] : FIXED_RATES) {
        if (chosen == name)
            SetFrameLoop(0, rate);
    }
}

} // namespace qeld::DisplayOptions
