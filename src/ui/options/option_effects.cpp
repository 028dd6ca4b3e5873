/*
 * Connects stored option values to the systems that act on them. AdjustCatalogue fills in choices
 * and defaults that depend on the device, Migrate rewrites saved values into ones that the present
 * options accept, and Apply dispatches a changed option by its name. The catalogue must be
 * adjusted before Migrate, which checks the saved language against the list that FillLanguages
 * builds. Apply receives only a name and the effects read the value from OptionHolder, so it must
 * be stored there first.
 */
#include "ui/options/option_effects.h"

#include "core/localization/device_language.h"
#include "core/localization/localizer.h"
#include "core/options/keyboard_options.h"
#include "core/options/mobile_graphics.h"
#include "engine/base/ranges.h"
#include "engine/device/device.h"
#include "engine/text/font.h"
#include "platform/frame_rates.h"
#include "platform/platform_manager.h"
#include "ui/options/display_options.h"
#include "ui/panels/warning_popup.h"
#include "ui/scale/ui_scale.h"
#include "ui/theme/theme_manager.h"

#include <algorithm>

namespace qeld {
namespace {

using engine::CjkRegion;

constexpr std::string_view UNOFFICIAL_TRANSLATIONS_SEPARATOR = "unofficial_translations_separator";

constexpr std::pair<std::string_view, CjkRegion> CJK_LANGUAGES[] = {{"ZH", CjkRegion::SimplifiedChinese},
                                                                    {"JA", CjkRegion::Japanese},
                                                                    {"KO", CjkRegion::Korean},
                                                                    {"TW", CjkRegion::TraditionalChinese}};

bool IsOfficial(std::string_view language) {
    return engine::Contains(DeviceLanguage::OFFICIAL, language);
}

std::string DeviceLocale() {
    return engine::Device::Inst()->services.Locale();
}

// With EN and DE official in that order, and DE, EN and XX shipped, the list becomes EN, DE, an
// empty entry, the separator and XX. A mobile layout gets no separator.
void FillLanguages(OptionSO& option) {
    std::vector<std::string>& entries = option.options;
    // Only languages whose strings ship: an official one without them would show English under its name.
    const std::vector<std::string> shipped = Localizer::GetAvailableLanguages();
    entries.clear();
    for (const std::string_view language : DeviceLanguage::OFFICIAL) {
        if (engine::Contains(shipped, language))
            entries.emplace_back(language);
    }

    std::vector<std::string> unofficial = shipped;
    std::erase_if(unofficial, IsOfficial);
    // The gap and the separator appear only when something follows them.
    if (!unofficial.empty()) {
        entries.emplace_back();
        if (!PlatformManager::UsesMobileLayout())
            entries.emplace_back(UNOFFICIAL_TRANSLATIONS_SEPARATOR);
        entries.insert(entries.end(), unofficial.begin(), unofficial.end());
    }
    // A device language that is not offered leaves the catalogue's default in place.
    if (const std::string_view language = DeviceLanguage::FromLocaleTag(DeviceLocale());
        engine::Contains(entries, language))
        option.defaultValue = language;
}

// Writes each rate in the form that ParseMobileFrameRate reads back.
void FillFrameRates(OptionSO& option) {
    option.options.clear();
    for (const int rate : FrameRates::Offered())
        option.options.push_back(DisplayOptions::MobileFrameRateValue(rate));
}

void MigrateGraphics(OptionTable& table) {
    // A missing or unknown level ends up as "low".
    const std::string_view level = table.Text(MobileGraphics::RESOLUTION_OPTION);
    if (level != "medium" && level != "high")
        table.Set(MobileGraphics::RESOLUTION_OPTION, "low");

    const std::string_view shadows = MobileGraphics::ShadowsOf(table.Text(MobileGraphics::SHADOWS_OPTION));
    table.Set(MobileGraphics::SHADOWS_OPTION, std::string(shadows));

    const std::string_view grass = table.Text("gfx traced grass");
    // Two values remain: "disabled" joins "mesh", and the rest, unset included, becomes "traced".
    table.Set("gfx traced grass", grass == "mesh" || grass == "disabled" ? "mesh" : "traced");

    // An unreadable rate parses to the minimum before Resolve sees it.
    const int rate = FrameRates::Resolve(DisplayOptions::ParseMobileFrameRate(table.Text("mobile frames")));
    table.Set("mobile frames", DisplayOptions::MobileFrameRateValue(rate));
}

void ApplyTheme() {
    ThemeManager* themes = ThemeManager::Inst();
    if (!themes)
        return;
    const std::string name = OptionHolder::GetString("color theme", "Default");
    // An unknown name logs an error and keeps the theme in force.
    if (ThemePtr theme = themes->FindThemeByName(name))
        themes->SetTheme(std::move(theme));
    else
        engine::LogError("Could not find selected theme with name: '{}'", name);
}

void ApplyLanguage() {
    OptionEffects::LoadLanguage();
    // The warning belongs to a change made through Apply; LoadLanguage called directly shows no
    // popup.
    if (WarningPopup::Inst() && !IsOfficial(OptionHolder::GetString("language", DeviceLanguage::ENGLISH)))
        WarningPopup::Inst()->ShowMessage(u"popup_warning_unofficial_language");
}

} // namespace

void OptionEffects::AdjustCatalogue(OptionSO& option) {
    const std::string& name = option.optionName;
    // Options not named here keep their catalogue entry unchanged.
    if (name == "language")
        FillLanguages(option);
    else if (name == "color theme" && ThemeManager::Inst())
        ThemeManager::Inst()->FillThemeOptions(option.options);
    else if (name == "mobile frames")
        FillFrameRates(option);
    else if (name == "Keyboard layout")
        option.defaultValue =
            KeyboardLayoutOption::ToOptionValue(KeyboardLayoutOption::FromSystemLanguage(DeviceLocale()));
    else if (name == UIScale::LANDSCAPE_OPTION_NAME)
        option.defaultValue = UIScale::LandscapeDefault();
}

void OptionEffects::Migrate(OptionTable& table, const OptionNames& savedNames,
                            std::span<const OptionSO> catalogue) {
    KeyboardFeedbackChoice::MigrateLegacy(table, savedNames);
    PlatformHandler::MigrateLegacyVibration(table);
    UIScale::CarryOverLandscapeSize(table, savedNames);
    MigrateGraphics(table);

    const auto languages = std::ranges::find(catalogue, "language", &OptionSO::optionName);
    const std::string_view language = table.Text("language");
    // The test for empty is separate because FillLanguages can add an empty entry as a gap, which
    // Contains would accept. A saved language that is not on offer falls back to English.
    if (languages != catalogue.end() && (language.empty() || !engine::Contains(languages->options, language)))
        table.Set("language", std::string(DeviceLanguage::ENGLISH));
}

void OptionEffects::ApplyLoaded() {
    // Theme, language and window mode are not applied here.
    ApplyQualityLevel();
}

void OptionEffects::ApplyQualityLevel() {
    if (PlatformManager::IsMobile())
        DisplayOptions::SetMobileGraphics();
    else
        DisplayOptions::SetGraphics();
}

void OptionEffects::Apply(std::string_view name) {
    // Both names lead to SetScreenMode, since it reads the two options together.
    if (name == "resolution" || name == "screen mode")
        DisplayOptions::SetScreenMode();
    else if (name == "graphics")
        DisplayOptions::SetGraphics();
    else if (name == "frames")
        DisplayOptions::SetFrameLimit();
    else if (name == MobileGraphics::RESOLUTION_OPTION || name == "mobile frames")
        DisplayOptions::ApplyConfiguredFrameLimit();
    else if (name == "color theme")
        ApplyTheme();
    else if (name == "language")
        ApplyLanguage();
}

void OptionEffects::LoadLanguage() {
    Localizer::LoadLang(OptionHolder::GetString("language", DeviceLanguage::ENGLISH));
    for (const auto& [language, region] : CJK_LANGUAGES) {
        // Compares with the language that Localizer reports after loading, not with the option.
        // Languages outside the table leave the region as it was.
        if (language == Localizer::Lang())
            engine::SetCjkRegion(region);
    }
}

} // namespace qeld
