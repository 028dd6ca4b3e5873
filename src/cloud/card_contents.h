#pragma once

#include "cloud/saves_reading.h"
#include "cloud/version_card.h"

#include <span>
#include <vector>

namespace qeld::cloudsave {
class CloudSaveConflict;
class ConflictingSave;
} // namespace qeld::cloudsave

// What the cloud screens put on their cards, and in which order: plain decisions over readings and
// versions, apart from the widgets.
namespace qeld::CardContents {

// The saves in the order a card lists them: the active one first when asked, then by unlocks from most to
// fewest, ties keeping the reading's order.
std::vector<SaveSummary> RowOrder(std::span<const SaveSummary> saves, bool activeFirst);

// This device's saves on the cloud save view.
VersionCard::Content OfThisDevice(const SavesReading& reading, size_t rowCount);

// The version that the screen suggests, as an index into the conflict's saves: the first of different
// playthroughs; else the one alone with the most unlocks when all can be read; else the one alone newest;
// else the first.
size_t Suggested(const cloudsave::CloudSaveConflict& conflict, std::span<const SavesReading> readings);

// Indices into the conflict's saves: the suggested one, then the others newest first, equal times keeping
// their order.
std::vector<size_t> ShownOrder(const cloudsave::CloudSaveConflict& conflict, size_t suggested);

// The card of the version shown at `position`, counted from 0.
VersionCard::Content OfVersion(const cloudsave::ConflictingSave& save, const SavesReading& reading,
                               size_t position, size_t rowCount);

} // namespace qeld::CardContents
