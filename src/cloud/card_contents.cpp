/*
 * Turns save readings and cloud conflicts into the text and rows of cards. For a conflict,
 * Suggested picks a version, ShownOrder puts that index first, and OfVersion makes the card for
 * each place in that order. OfThisDevice makes the card of the local saves instead. Both kinds of
 * card share AddRows, which sorts the saves through RowOrder and cuts the list to the room given.
 */
#include "cloud/card_contents.h"

#include "cloudsave/records/conflict.h"
#include "cloudsave/records/save_records.h"
#include "core/localization/game_culture.h"
#include "core/localization/localizer.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"

#include <algorithm>

namespace qeld::CardContents {
namespace {

using engine::ToUtf16;

std::u16string Text(std::string_view key) {
    return Localizer::Localize(key);
}

std::u16string SavedLine(engine::UtcTime utc) {
    return engine::Format(Text("cloud_card_saved"), FormatDateTime(utc));
}

void AddRows(VersionCard::Content& content, std::span<const SaveSummary> saves, bool activeFirst,
             std::u16string_view activeTag, size_t rowCount) {
    const std::vector<SaveSummary> ordered = RowOrder(saves, activeFirst);
    const size_t shown = std::min(ordered.size(), rowCount);
    for (size_t index = 0; index < shown; ++index) {
        const SaveSummary& save = ordered[index];
        content.Rows.push_back(VersionCard::Row::Of(ToUtf16(save.Name), save.Unlocks, save.Hats,
                                                    save.IsActive ? std::u16string(activeTag) : u""));
    }
    // With 5 saves and room for 3, three rows are added and the line below them counts the other
    // 2.
    if (ordered.size() > shown)
        content.More = engine::Format(Text("cloud_card_more"), ordered.size() - shown);
    content.SavesHeading = Text("cloud_card_saves_heading");
}

} // namespace

// Works on a copy, so the reading keeps its order. Saves with 3 (active), 9 and 5 unlocks come out
// as 3, 9, 5 with activeFirst, and as 9, 5, 3 without.
std::vector<SaveSummary> RowOrder(std::span<const SaveSummary> saves, bool activeFirst) {
    std::vector<SaveSummary> ordered(saves.begin(), saves.end());
    std::ranges::stable_sort(ordered, [&](const SaveSummary& a, const SaveSummary& b) {
        if (activeFirst && a.IsActive != b.IsActive)
            return a.IsActive;
        return a.Unlocks > b.Unlocks;
    });
    return ordered;
}

VersionCard::Content OfThisDevice(const SavesReading& reading, size_t rowCount) {
    VersionCard::Content content{.Title = Text("cloud_view_on_this_device")};
    // The time is left out when the reading succeeded but found no saves; an unreadable one still
    // shows it.
    if (reading.SavedUtc && !(reading.Readable && reading.Saves.empty()))
        content.Saved = SavedLine(*reading.SavedUtc);
    if (!reading.Readable)
        content.Unreadable = Text("cloud_card_unreadable");
    else if (reading.Saves.empty())
        content.More = Text("cloud_view_no_saves");
    else
        AddRows(content, reading.Saves, true, Text("cloud_view_current"), rowCount);
    return content;
}

// The readings must be in the same order as the conflict's saves, because an index found in one is
// returned as an index into the other.
size_t Suggested(const cloudsave::CloudSaveConflict& conflict, std::span<const SavesReading> readings) {
    const auto& saves = conflict.saves;
    if (conflict.playthroughsDiffer)
        return 0;
    // Gives the index of the highest value, or nothing if it is shared: {4, 9, 7} gives 1, {4, 9,
    // 9} gives nothing. There must be at least one value, since the maximum is dereferenced.
    const auto aloneWithMost = [](const auto& values) -> std::optional<size_t> {
        const auto best = std::ranges::max_element(values);
        if (std::ranges::count(values, *best) != 1)
            return std::nullopt;
        return static_cast<size_t>(best - values.begin());
    };
    // One unreadable version rules out comparing unlocks, as its count would not be known; the
    // times then decide.
    if (std::ranges::all_of(readings, &SavesReading::Readable)) {
        std::vector<int> unlocks;
        for (const SavesReading& reading : readings)
            unlocks.push_back(reading.BestUnlocks);
        if (const auto index = aloneWithMost(unlocks))
            return *index;
    }
    std::vector<engine::UtcTime> times;
    for (const cloudsave::SharedSave& save : saves)
        times.push_back(save->metadata.timestampUtc);
    return aloneWithMost(times).value_or(0);
}

// With times 10, 30, 20 and index 2 suggested, the others sort to 1, 0 and the result is {2, 1,
// 0}. The suggested index must be valid, as it is inserted unchecked.
std::vector<size_t> ShownOrder(const cloudsave::CloudSaveConflict& conflict, size_t suggested) {
    std::vector<size_t> others;
    for (size_t index = 0; index < conflict.saves.size(); ++index) {
        if (index != suggested)
            others.push_back(index);
    }
    std::ranges::stable_sort(others, [&](size_t a, size_t b) {
        return conflict.saves[a]->metadata.timestampUtc > conflict.saves[b]->metadata.timestampUtc;
    });
    others.insert(others.begin(), suggested);
    return others;
}

VersionCard::Content OfVersion(const cloudsave::ConflictingSave& save, const SavesReading& reading,
                               size_t position, size_t rowCount) {
    const cloudsave::CloudSaveMetadata& metadata = save.metadata;
    VersionCard::Content content{.Title = engine::Format(Text("cloud_card_version"), position + 1)};
    // Position 0 is the suggested version only because ShownOrder puts it there; its title shows
    // number 1.
    if (position == 0)
        content.Tag = Text("cloud_card_suggested");
    if (metadata.isFromThisInstall)
        content.Device = Text("cloud_card_this_device");
    else
        content.Device =
            metadata.deviceName.empty() ? Text("cloud_card_another_device") : ToUtf16(metadata.deviceName);
    content.Saved = SavedLine(metadata.timestampUtc);
    // The empty tag leaves the active save unmarked here, and it gets no precedence in the order
    // either.
    if (reading.Readable)
        AddRows(content, reading.Saves, false, {}, rowCount);
    else
        content.Unreadable = Text("cloud_card_unreadable");
    return content;
}

} // namespace qeld::CardContents
