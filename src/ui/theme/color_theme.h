#pragma once

#include "engine/base/math/color.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qeld {

namespace engine {
struct StateColors;
}

// Every colour of the interface. A theme file is this record as JSON, with the names in snake case and
// the colours as "#RRGGBB" or "#RRGGBBAA".
struct ColorTheme {
    using Color = engine::Color;

    struct TextInputColors {
        Color text, selection, caret;
        int caretWidth = 0; // pixels
    };

    struct SelectableColors {
        Color normal, highlighted, pressed, selected, disabled;
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;

        engine::StateColors ToColorBlock() const;
    };

    struct UIColors {
        Color background; // behind the farm
        TextInputColors text;
        Color windowFrame, scrollbar;
        SelectableColors button;
        Color buttonText;
        SelectableColors dropdownItem;
        Color dropdownScrollbar, dropdownBackground, dropdownText;
        SelectableColors slider;
        Color sliderBackground;
        Color optionsMenu, optionBackground, optionText;
        Color searchMatch, searchMatchCurrent;
        Color tooltip;
        Color warningOverlay, warningBackground, warningMessage;
    };

    struct DocsColors {
        TextInputColors text;
        Color background, spoiler, spoilerText, link, linkHover;
    };

    struct CodeColors {
        TextInputColors text;
        Color execOverlay, windowFrameExec, background;
        SelectableColors buttonExec;
        Color breakpoint, breakpointLine;
        Color comment, string, number, keyword, function, builtin;
        Color completeBackground, completeText, completeSelectedBackground, completeSelectedText;
        Color errorBackground, errorTitle, errorMessage, errorBorder;
    };

    struct UnlocksColors {
        Color background, boxBackground, notUnlockable, alreadyUnlocked;
        SelectableColors unaffordable, unlockable;
        Color lineLocked, lineUnlocked, unlockCountBackground, unlockCountText;
    };

    std::string themeName;
    std::string author;
    int themeVersion = 0;
    UIColors ui;
    DocsColors docs;
    CodeColors code;
    UnlocksColors unlocks;

    // The player's file that it was read from; never written.
    std::filesystem::path file;

    bool IsBuiltin() const { return file.empty(); }

    // A missing or malformed colour becomes opaque black. Throws when the text is no JSON object.
    static ColorTheme FromJson(std::string_view text, std::string_view sourceName);
    std::string ToJson() const;

    // Always with eight digits; this is the form for rich-text tags.
    static std::string ToColorString(const Color& color);
    static std::optional<Color> TryParseColor(std::string_view text);
};

// Themes are shared, because reloading a file replaces one that others may still be reading.
using ThemePtr = std::shared_ptr<const ColorTheme>;

} // namespace qeld
