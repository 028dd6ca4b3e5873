/*
 * Turns plain facts about the slot screen into measures, a neighbouring slot or localization keys,
 * without holding state. Results depend on the arguments alone, so the functions may be called in
 * any order. Keys go back untranslated and callers localize them; measures can be tried with
 * another Tuning.
 */
#include "menus/load_screen/load_screen_rules.h"

#include "engine/base/text/format.h"

#include <cmath>

namespace qeld::LoadScreenRules {

std::u16string CardNumber(int number, std::string_view textColor) {
    return engine::Format(u"<color={0}><size=107%><b>{1}</b></size></color>", textColor, number);
}

// `count` still includes the slot being deleted: index 0 of 3 gives 1.
std::optional<size_t> NeighbourOf(size_t index, size_t count) {
    if (index + 1 < count)
        return index + 1;
    // Reached for the last slot, so 2 of 3 gives 1. An index equal to `count` passes too (3 of 3
    // gives 2), while a lone slot, 0 of 1, has no neighbour.
    if (index > 0 && index <= count)
        return index - 1;
    return std::nullopt;
}

float CentredMenuWidth(EShape shape, float panelWidth, const Tuning& tuning) {
    // With the default tuning a 600 wide panel gives min(520, 432) = 432. The other shape keeps a
    // margin on both sides: 620 gives min(602, 584) = 584.
    if (shape == EShape::Landscape)
        return std::min(tuning.landscapeMenuWidth, panelWidth * tuning.landscapeMenuMaxFraction);
    return std::min(tuning.squareMenuWidth, panelWidth - 2 * tuning.squareMenuMargin);
}

float NewGamePadding(float room, const Tuning& tuning) {
    // With the defaults, 41 to spare gives 20, 10 gives 12 and 100 gives 30. Negative room also
    // ends at the least padding, which must not exceed the greatest.
    return std::clamp(std::floor(room / 2), tuning.newGameLeastPadding, tuning.newGamePadding);
}

float SheetBottomPadding(float padding, float overhang, float safeBottom) {
    // The default rounding mode sends halves to the even neighbour.
    return padding + std::nearbyint(overhang + safeBottom);
}

std::optional<std::string_view> RefusalKey(LoadScreenSaves::ERenameRefusal refusal) {
    using enum LoadScreenSaves::ERenameRefusal;
    switch (refusal) {
    case Empty: return "load_screen_rename_empty";
    case Taken: return "load_screen_rename_taken";
    default: return std::nullopt;
    }
}

std::pair<std::string_view, std::string_view> ImportRefusalKeys(SaveTransfer::ERefusal refusal,
                                                                bool picksFolders) {
    using enum SaveTransfer::ERefusal;
    switch (refusal) {
    case Newer: return {"load_screen_import_newer_title", "load_screen_import_newer_body"};
    case NoSave:
        return {"load_screen_import_no_save_title",
                picksFolders ? "load_screen_import_no_save_body" : "load_screen_import_no_save_body_zip"};
    case TooLarge: return {"load_screen_import_too_large_title", "load_screen_import_too_large_body"};
    case Older:
        return {"load_screen_import_older_title",
                picksFolders ? "load_screen_import_older_body" : "load_screen_import_older_body_zip"};
    default: return {"load_screen_import_failed_title", "load_screen_import_failed_body"};
    }
}

std::vector<std::string_view> ChangeKeys(unsigned changes) {
    // The order of this table is the order of the result. No changes give an empty list, and bits
    // without a row here are ignored.
    constexpr std::pair<unsigned, std::string_view> LINES[] = {
        {SaveCleaner::UnlocksLeftOut, "load_screen_import_changed_unlocks"},
        {SaveCleaner::LevelsLowered, "load_screen_import_changed_levels"},
        {SaveCleaner::ItemsLeftOut, "load_screen_import_changed_items"},
        {SaveCleaner::WindowsLeftOut, "load_screen_import_changed_windows"},
        {SaveCleaner::FieldsLeftOut, "load_screen_import_changed_fields"},
    };
    std::vector<std::string_view> keys;
    for (const auto& [flag, key] : LINES) {
        if (changes & flag)
            keys.push_back(key);
    }
    return keys;
}

std::string_view GoKey(bool chosenIsCurrent) {
    return chosenIsCurrent ? "load_screen_play" : "load";
}

} // namespace qeld::LoadScreenRules
