/*
 * Answers which colour a role has in a theme. Get first asks Authored for a colour from
 * PortPalette.json and otherwise has Derive read or mix one from the theme. Derive calls Get again
 * for Card and Accent, so an authored base also shifts the roles that are built on it; the
 * recursion ends because those two derive straight from the theme. Hover and HoverWash choose
 * between white and black by the brightness of the current theme's content background.
 */
#include "ui/theme/port_palette.h"

#include "engine/base/files/json_view.h"
#include "ui/theme/theme_manager.h"

#include <map>

namespace qeld::PortPalette {
namespace {

using engine::Color;

constexpr float HOVER_MIX = 0.15f;
constexpr float HOVER_WASH_ALPHA = 0.06f;
constexpr float HOVER_NEAR_END = 0.9f;
constexpr float SHADOW_SATURATION = 0.85f;
constexpr float SHADOW_BRIGHTNESS = 0.7f;

constexpr std::pair<PortColor, const char*> PALETTE_KEYS[] = {
    {PortColor::Accent, "accent"},       {PortColor::AccentInk, "accentInk"},
    {PortColor::MutedText, "mutedText"}, {PortColor::Card, "card"},
    {PortColor::Raised, "raised"},       {PortColor::Divider, "divider"},
    {PortColor::Well, "well"},           {PortColor::Track, "track"},
    {PortColor::Handle, "handle"},       {PortColor::MenuBackdrop, "menuBackdrop"},
};

using Palette = std::map<std::string, std::map<PortColor, Color>>;

Palette LoadPalette() {
    Palette palette;
    for (const auto& [themeName, entry] : engine::JsonView::LoadAsset("PortPalette.json").Members()) {
        for (const auto& [role, key] : PALETTE_KEYS) {
            // A missing or malformed colour is left out rather than stored as black, so that this
            // one role falls back to Derive.
            if (const auto color = ColorTheme::TryParseColor(entry.Get(key, std::string())))
                palette[themeName][role] = *color;
        }
    }
    return palette;
}

std::optional<Color> Authored(const ColorTheme& theme, PortColor role) {
    static const Palette palette = LoadPalette();
    const auto entry = palette.find(theme.themeName);
    // A player's theme may share its name with a palette entry and still must not get its colours,
    // hence the test for a built-in one.
    if (!theme.IsBuiltin() || entry == palette.end() || !entry->second.contains(role))
        return std::nullopt;
    return entry->second.at(role);
}

float Luma(const Color& color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

float Contrast(const Color& a, const Color& b) {
    // Keeps the divisor above zero for black: white against black gives (1 + 0.05) / (0 + 0.05) =
    // 21.
    constexpr float FLARE = 0.05f;
    return (std::max(Luma(a), Luma(b)) + FLARE) / (std::min(Luma(a), Luma(b)) + FLARE);
}

// A negative share moves away from `to`.
Color Mix(const Color& from, const Color& to, float share) {
    const Color mixed = engine::LerpUnclamped(from, to, share);
    return {engine::Clamp01(mixed.r), engine::Clamp01(mixed.g), engine::Clamp01(mixed.b), 1};
}

Color Derive(const ColorTheme& theme, PortColor role) {
    const Color& text = theme.docs.text.text;
    const Color& content = theme.docs.background;
    const auto cardTowardText = [&](float share) { return Mix(Get(theme, PortColor::Card), text, share); };
    switch (role) {
    case PortColor::Button: return theme.ui.button.normal;
    case PortColor::ButtonText: return theme.ui.buttonText;
    case PortColor::WindowFrame: return theme.ui.windowFrame;
    case PortColor::Title: return theme.ui.text.text;
    case PortColor::Content: return content;
    case PortColor::Text: return text;
    case PortColor::Accent: return theme.unlocks.alreadyUnlocked;
    case PortColor::AccentInk: {
        const Color accent = Get(theme, PortColor::Accent);
        return Contrast(content, accent) >= Contrast(text, accent) ? content : text;
    }
    case PortColor::MutedText: return Mix(text, content, 1.0f / 3);
    // The negative share pushes the card past the background, away from the text: a channel with
    // content 0.2 and text 0.8 gives 0.2 - 0.05 * 0.6 = 0.17. Mix clamps the result, so a black
    // background gives a black card.
    case PortColor::Card: return Mix(content, text, -0.05f);
    case PortColor::Raised: return cardTowardText(0.11f);
    case PortColor::Divider: return cardTowardText(0.06f);
    case PortColor::Well: return cardTowardText(-0.04f);
    case PortColor::Track: return cardTowardText(0.18f);
    case PortColor::Handle: return cardTowardText(0.31f);
    case PortColor::MenuBackdrop: return Mix(theme.ui.background, Color::BLACK, 0.75f);
    }
    // Reached only by a value outside the enumeration, as the switch handles every role.
    return Color::WHITE;
}

bool ThemeIsDark() {
    return Luma(Current(PortColor::Content)) < 0.5f;
}

} // namespace

Color Get(const ColorTheme& theme, PortColor role) {
    const std::optional<Color> authored = Authored(theme, role);
    return authored ? *authored : Derive(theme, role);
}

Color Current(PortColor role) {
    const ThemePtr theme = ThemeManager::Theme();
    return theme ? Get(*theme, role) : Color::WHITE;
}

std::string CurrentHex(PortColor role) {
    return Current(role).ToHex().substr(0, std::size("#RRGGBB") - 1);
}

// In a dark theme a grey of 0.5 becomes 0.5 + 0.15 * 0.5 = 0.575, and in a light one 0.425. The
// direction turns above 0.9 in the dark theme and below 0.1 in the light one. Mix returns an
// opaque colour, so the alpha is put back.
Color Hover(const Color& color) {
    const bool lighten = ThemeIsDark() ? Luma(color) <= HOVER_NEAR_END : Luma(color) < 1 - HOVER_NEAR_END;
    return Mix(color, lighten ? Color::WHITE : Color::BLACK, HOVER_MIX).WithAlpha(color.a);
}

Color HoverWash() {
    return (ThemeIsDark() ? Color::WHITE : Color::BLACK).WithAlpha(HOVER_WASH_ALPHA);
}

Color ShadowOf(const Color& face) {
    return Color::FromHsv(face.ToHsv() * engine::Vec3(1, SHADOW_SATURATION, SHADOW_BRIGHTNESS), face.a);
}

} // namespace qeld::PortPalette
