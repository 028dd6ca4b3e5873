/*
 * Checks how save folders and cloud bundles are summed up for the player. One path writes real
 * files into a temporary folder and reads them as this device. The other serializes and compresses
 * entries in memory and reads them as a cloud version. Both give a reading with one summary per
 * slot, the best unlock count and, for the device, a time. The fixture holds the folder and a
 * small catalogue that every reading needs to count unlocks.
 */
#include "cloud/saves_reading.h"
#include "content/catalogue/unlock_so.h"
#include "saves/files/directory_bundle.h"
#include "saves/slots/unlock_catalog.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

namespace Bundle = DirectoryBundle;
using engine::FileSystem;
using testing::ElementsAre;
using Texts = std::vector<std::string>;

UnlockCatalog SmallCatalog() {
    UnlockSO alpha, beta;
    alpha.unlockName = "alpha";
    alpha.maxUnlockLevel = 3;
    alpha.unlocks = {"2cap"};
    beta.unlockName = "beta";
    return {std::array<const UnlockSO*, 2>{&alpha, &beta}, Texts{"cap"}, Texts{}};
}

// Counts as 4 unlocks with the small catalogue: 3 for alpha at level 3 and 1 for beta.
const std::string RICH_SAVE = R"({"unlocks":["alpha_3","beta"]})";

std::vector<std::uint8_t> BundleOf(const std::vector<Bundle::Entry>& entries) {
    return Bundle::Compress(Bundle::Serialize(entries));
}

class SavesReadings : public testing::Test {
protected:
    TempFolder saves;
    const UnlockCatalog catalog = SmallCatalog();
};

TEST_F(SavesReadings, ThisDeviceListsEverySlotAndItsNewestSave) {
    saves.Write("Rich/save.json", RICH_SAVE);
    saves.Write("Rich/main.py", "harvest()");
    // The two files of one slot get different dates, so the expected February time can only come
    // from the newer one, main.py, and not from the record.
    FileSystem::SetLastWriteTime(saves.path / "Rich/save.json",
                                 *engine::UtcTime::ParseIso8601("2026-01-01T00:00:00Z"));
    FileSystem::SetLastWriteTime(saves.path / "Rich/main.py",
                                 *engine::UtcTime::ParseIso8601("2026-02-01T00:00:00Z"));
    saves.Write("Bare/notes.txt", "no record");
    // Neither an identity nor the builtins make the device look newer.
    saves.Write("Bare/.cloudslot", "abc");
    saves.Write("Bare/__builtins__.py", "");
    // All three files of Bare, notes.txt included, are a month newer than anything in Rich, yet
    // the expected time below stays at February.
    for (const char* file : {"Bare/.cloudslot", "Bare/__builtins__.py", "Bare/notes.txt"})
        FileSystem::SetLastWriteTime(saves.path / file,
                                     *engine::UtcTime::ParseIso8601("2026-03-01T00:00:00Z"));

    const SavesReading reading = ReadThisDevice(saves.path, "Rich", catalog);
    ASSERT_TRUE(reading.Readable);
    EXPECT_THAT(reading.Saves,
                ElementsAre(SaveSummary{"Bare", 0, 0, false}, SaveSummary{"Rich", 4, 1, true}));
    EXPECT_EQ(reading.BestUnlocks, 4);
    EXPECT_EQ(reading.SavedUtc, engine::UtcTime::ParseIso8601("2026-02-01T00:00:00Z"));
}

TEST_F(SavesReadings, AVersionMarksTheSaveTheGameWouldRunOn) {
    // The space and the line break around the identity must not matter: the bundle holds the bare
    // text and still has to match.
    saves.Write("Mine/.cloudslot", " 0123abcd\n");
    // b-farm comes first here and a-farm first in the readings, so the order of the summaries
    // doesn't follow the order of the entries.
    const std::vector<Bundle::Entry> moved{
        {"b-farm", "save.json", RICH_SAVE}, {"b-farm", ".cloudslot", "0123abcd"}, {"a-farm", "main.py", ""}};
    const SavesReading byIdentity = ReadVersion(BundleOf(moved), &saves.path, "Mine", catalog);
    EXPECT_THAT(byIdentity.Saves,
                ElementsAre(SaveSummary{"a-farm", 0, 0, false}, SaveSummary{"b-farm", 4, 1, true}));
    EXPECT_EQ(byIdentity.BestUnlocks, 4);
    EXPECT_FALSE(byIdentity.SavedUtc);

    // This device has no a-farm folder to take an identity from, so the slot's name decides.
    const SavesReading byName = ReadVersion(BundleOf(moved), &saves.path, "a-farm", catalog);
    EXPECT_TRUE(byName.Saves[0].IsActive);
    // With no folder to look in and no slot called Mine in the version, the first summary is
    // marked.
    const SavesReading first = ReadVersion(BundleOf(moved), nullptr, "Mine", catalog);
    EXPECT_TRUE(first.Saves[0].IsActive);
    EXPECT_FALSE(first.Saves[1].IsActive);
}

TEST_F(SavesReadings, AnUnreadableSourceGivesAnUnreadableReading) {
    const std::vector<std::uint8_t> junk{1, 2, 3};
    const SavesReading reading = ReadVersion(junk, nullptr, "", catalog);
    EXPECT_FALSE(reading.Readable);
    EXPECT_TRUE(reading.Saves.empty());
    EXPECT_EQ(reading.BestUnlocks, 0);
    EXPECT_FALSE(ReadThisDevice(saves.path / "missing", "", catalog).Saves.size());

    // A version that the apply would refuse, as one past a farm's limits or with a name no slot may have.
    for (const std::vector<Bundle::Entry>& refused :
         {std::vector<Bundle::Entry>{{std::string(10'000, 'n'), "save.json", RICH_SAVE}},
          std::vector<Bundle::Entry>{{"Evil\nline", "save.json", RICH_SAVE}},
          std::vector<Bundle::Entry>{{"Farm", "save.json", RICH_SAVE},
                                     {"Farm", "main.py", std::string(2 << 20, 'x')}}})
        EXPECT_FALSE(ReadVersion(BundleOf(refused), nullptr, "", catalog).Readable);
}

} // namespace
} // namespace qeld
