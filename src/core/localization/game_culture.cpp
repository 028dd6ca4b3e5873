/*
 * Writes dates and decimal numbers from a fixed table of cultures. For a date, the language code
 * picks a row, whose pattern is walked in runs of equal characters; each run becomes a number, a
 * half of the day or literal text. When the caller names no language, the loaded one decides, or
 * the stored option while none is loaded.
 */
#include "core/localization/game_culture.h"

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace qeld {
namespace {

// English has to stay first, because `Of` gives the front row for an unknown code.
constexpr std::array<GameCulture, 14> CULTURES{{
    {"EN", "en-US", "M/d/yyyy h:mm tt", "AM", "PM", '.'},
    {"DE", "de-DE", "dd.MM.yyyy HH:mm", "", "", ','},
    {"FR", "fr-FR", "dd/MM/yyyy HH:mm", "", "", ','},
    {"ES", "es-ES", "dd/MM/yyyy H:mm", "", "", ','},
    {"IT", "it-IT", "dd/MM/yyyy HH:mm", "", "", ','},
    {"PT", "pt-BR", "dd/MM/yyyy HH:mm", "", "", ','},
    {"PL", "pl-PL", "dd.MM.yyyy HH:mm", "", "", ','},
    {"RU", "ru-RU", "dd.MM.yyyy H:mm", "", "", ','},
    {"UA", "uk-UA", "dd.MM.yyyy H:mm", "", "", ','},
    {"CZ", "cs-CZ", "dd.MM.yyyy H:mm", "", "", ','},
    {"ZH", "zh-CN", "yyyy/M/d H:mm", "", "", '.'},
    {"TW", "zh-TW", "yyyy/M/d tt hh:mm", "上午", "下午", '.'},
    {"JA", "ja-JP", "yyyy/MM/dd H:mm", "", "", '.'},
    {"KO", "ko-KR", "yyyy-MM-dd tt h:mm", "오전", "오후", '.'},
}};

std::string GameLanguage() {
    const std::string loaded = Localizer::Lang();
    return loaded.empty() ? OptionHolder::GetString("language", "EN") : loaded;
}

// The number that a run of one pattern letter stands for, with as many digits as the run is long.
std::string Field(char letter, std::size_t run, const std::tm& local) {
    // Midnight and noon both read 12 on a 12-hour clock: hours 0 and 12 give 12, hour 13 gives 1.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    int value = 0;
    switch (letter) {
    // `tm_year` counts from 1900 and, below, `tm_mon` from 0. The year has four digits however
    // long the run is.
    case 'y': return fmt::format("{:04}", local.tm_year + 1900);
    case 'M': value = local.tm_mon + 1; break;
    case 'd': value = local.tm_mday; break;
    case 'H': value = local.tm_hour; break;
    case 'h': value = hour12; break;
    case 'm': value = local.tm_min; break;
    }
    return run >= 2 ? fmt::format("{:02}", value) : fmt::format("{}", value);
}

} // namespace

const GameCulture& GameCulture::Of(std::string_view language) {
    const auto found = std::ranges::find(CULTURES, language, &GameCulture::language);
    // Both results refer to the static table, so a caller may keep the reference.
    return found == CULTURES.end() ? CULTURES.front() : *found;
}

const GameCulture& GameCulture::Current() {
    return Of(GameLanguage());
}

std::string FormatDateTime(const std::tm& local, std::string_view language) {
    const GameCulture& culture = GameCulture::Of(language);
    const std::string_view pattern = culture.pattern;
    std::string text;
    for (std::size_t at = 0; at < pattern.size();) {
        const char letter = pattern[at];
        // In the last run the search finds nothing and gives npos, which the minimum cuts to the
        // pattern's size. In "yyyy/M/d" the first run is 4 - 0 = 4 long and the slash 5 - 4 = 1,
        // so the walk moves on by at least one each time.
        const std::size_t run = std::min(pattern.find_first_not_of(letter, at), pattern.size()) - at;
        // Noon already belongs to the afternoon. With the pattern "yyyy-MM-dd tt h:mm", five past
        // midnight on 1 March 2026 becomes "2026-03-01 오전 12:05".
        if (letter == 't')
            text += local.tm_hour < 12 ? culture.morning : culture.afternoon;
        else if (std::string_view("yMdHhm").find(letter) != std::string_view::npos)
            text += Field(letter, run, local);
        else
            text.append(run, letter);
        at += run;
    }
    return text;
}

std::string FormatDateTime(engine::UtcTime utc) {
    return FormatDateTime(utc.ToLocalTime(), GameLanguage());
}

std::string FormatOneDecimal(double value, const GameCulture& culture) {
    std::string text = fmt::format("{:.1f}", value);
    // Without the "L" flag fmt writes a point whatever the process's locale is, so that is the one
    // character to look for.
    std::ranges::replace(text, '.', culture.decimalMark);
    return text;
}

} // namespace qeld
