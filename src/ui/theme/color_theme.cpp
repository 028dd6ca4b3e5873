/*
 * Turns theme files into ColorTheme records and back through one set of key lists. Each
 * ForEachField overload hands a visitor the JSON key and the member for the fields of one record,
 * and the templates Read and Write recurse through them down to colours, numbers and strings.
 * FromJson fills a default-built record this way and ToJson walks the same lists, so a field added
 * to an overload is both loaded and saved. ColorTheme::file is in no list, and FromJson leaves it
 * empty for the caller to set.
 */
#include "ui/theme/color_theme.h"

#include "engine/base/files/json_view.h"
#include "engine/canvas/widgets/selectable.h"

namespace qeld {
namespace {

using engine::Color;
using engine::Json;
using engine::JsonView;

constexpr int FILE_INDENT = 4;

// The keys of a theme file in their order. Reading and writing both walk these lists.

void ForEachField(ColorTheme::TextInputColors& colors, auto visit) {
    visit("text", colors.text);
    visit("selection", colors.selection);
    visit("caret", colors.caret);
    visit("caret_width", colors.caretWidth);
}

void ForEachField(ColorTheme::SelectableColors& colors, auto visit) {
    visit("normal", colors.normal);
    visit("highlighted", colors.highlighted);
    visit("pressed", colors.pressed);
    visit("selected", colors.selected);
    visit("disabled", colors.disabled);
    // Unlike the other keys, this one and the next are in camel case. A file that spells them
    // differently keeps the defaults 1 and 0.1.
    visit("colorMultiplier", colors.colorMultiplier);
    visit("fadeDuration", colors.fadeDuration);
}

void ForEachField(ColorTheme::UIColors& ui, auto visit) {
    visit("background", ui.background);
    visit("text", ui.text);
    visit("window_frame", ui.windowFrame);
    visit("scrollbar", ui.scrollbar);
    visit("button", ui.button);
    visit("button_text", ui.buttonText);
    visit("dropdown_item", ui.dropdownItem);
    visit("dropdown_scrollbar", ui.dropdownScrollbar);
    visit("dropdown_background", ui.dropdownBackground);
    visit("dropdown_text", ui.dropdownText);
    visit("slider", ui.slider);
    visit("slider_background", ui.sliderBackground);
    visit("options_menu", ui.optionsMenu);
    visit("option_background", ui.optionBackground);
    visit("option_text", ui.optionText);
    visit("search_match", ui.searchMatch);
    visit("search_match_current", ui.searchMatchCurrent);
    visit("tooltip", ui.tooltip);
    visit("warning_overlay", ui.warningOverlay);
    visit("warning_background", ui.warningBackground);
    visit("warning_message", ui.warningMessage);
}

void ForEachField(ColorTheme::DocsColors& docs, auto visit) {
    visit("text", docs.text);
    visit("background", docs.background);
    visit("spoiler", docs.spoiler);
    visit("spoiler_text", docs.spoilerText);
    visit("link", docs.link);
    visit("link_hover", docs.linkHover);
}

void ForEachField(ColorTheme::CodeColors& code, auto visit) {
    visit("text", code.text);
    visit("exec_overlay", code.execOverlay);
    visit("window_frame_exec", code.windowFrameExec);
    visit("background", code.background);
    visit("button_exec", code.buttonExec);
    visit("breakpoint", code.breakpoint);
    visit("breakpoint_line", code.breakpointLine);
    visit("comment", code.comment);
    visit("string", code.string);
    visit("number", code.number);
    visit("keyword", code.keyword);
    visit("function", code.function);
    visit("builtin", code.builtin);
    visit("complete_background", code.completeBackground);
    visit("complete_text", code.completeText);
    visit("complete_selected_background", code.completeSelectedBackground);
    visit("complete_selected_text", code.completeSelectedText);
    visit("error_background", code.errorBackground);
    visit("error_title", code.errorTitle);
    visit("error_message", code.errorMessage);
    visit("error_border", code.errorBorder);
}

void ForEachField(ColorTheme::UnlocksColors& unlocks, auto visit) {
    visit("background", unlocks.background);
    visit("box_background", unlocks.boxBackground);
    visit("not_unlockable", unlocks.notUnlockable);
    visit("already_unlocked", unlocks.alreadyUnlocked);
    visit("unaffordable", unlocks.unaffordable);
    visit("unlockable", unlocks.unlockable);
    visit("line_locked", unlocks.lineLocked);
    visit("line_unlocked", unlocks.lineUnlocked);
    visit("unlock_count_background", unlocks.unlockCountBackground);
    visit("unlock_count_text", unlocks.unlockCountText);
}

// The root record, whose last four fields lead into the overloads above. An overload has to be
// declared before Read and Write, because argument-dependent lookup does not search the unnamed
// namespace.
void ForEachField(ColorTheme& theme, auto visit) {
    visit("theme_name", theme.themeName);
    visit("author", theme.author);
    visit("theme_version", theme.themeVersion);
    visit("ui", theme.ui);
    visit("docs", theme.docs);
    visit("code", theme.code);
    visit("unlocks", theme.unlocks);
}

// Both templates test for Color before this. A type that is neither needs a ForEachField overload,
// or the build fails.
template <class Field>
constexpr bool IS_PLAIN = std::is_arithmetic_v<Field> || std::is_same_v<Field, std::string>;

// Picks its branch at compile time by the type of the field. An absent number or string keeps what
// the field already holds, but an absent colour is overwritten with black, so a theme file has to
// spell out its colours.
template <class Field>
void Read(const JsonView& view, Field& field) {
    if constexpr (std::is_same_v<Field, Color>)
        field =
            ColorTheme::TryParseColor(view.IsString() ? view.As<std::string>() : "").value_or(Color::BLACK);
    else if constexpr (IS_PLAIN<Field>)
        field = view.Exists() ? view.As<Field>() : field;
    else
        ForEachField(field, [&](const char* key, auto& member) { Read(view[key], member); });
}

// Takes a copy, because ToJson is const while the ForEachField overloads want a mutable reference.
template <class Field>
Json Write(Field field) {
    if constexpr (std::is_same_v<Field, Color>) {
        return ColorTheme::ToColorString(field);
    } else if constexpr (IS_PLAIN<Field>) {
        return field;
    } else {
        Json record;
        ForEachField(field, [&](const char* key, const auto& member) { record.Set(key, Write(member)); });
        return record;
    }
}

} // namespace

// The braces fill StateColors by position. Five neighbours share the type Color, so a changed
// order would still compile and mix up the states.
engine::StateColors ColorTheme::SelectableColors::ToColorBlock() const {
    return {normal, highlighted, pressed, selected, disabled, colorMultiplier, fadeDuration};
}

ColorTheme ColorTheme::FromJson(std::string_view text, std::string_view sourceName) {
    ColorTheme theme;
    Read(JsonView::Parse(text, std::string(sourceName)), theme);
    return theme;
}

std::string ColorTheme::ToJson() const {
    return Write(*this).ToText(FILE_INDENT);
}

std::string ColorTheme::ToColorString(const Color& color) {
    return color.ToHex();
}

// Only the two long forms pass. std::size counts the closing null of a literal, so the lengths are
// 8 - 1 = 7 and 10 - 1 = 9. A text such as "#FFF" has 4 characters and gives nullopt without
// reaching Color::Parse.
std::optional<Color> ColorTheme::TryParseColor(std::string_view text) {
    const bool longForm =
        text.size() == std::size("#RRGGBB") - 1 || text.size() == std::size("#RRGGBBAA") - 1;
    return longForm ? Color::Parse(text) : std::nullopt;
}

} // namespace qeld
