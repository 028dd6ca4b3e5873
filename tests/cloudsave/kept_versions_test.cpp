/*
 * Checks how versions that compete for one cloud save are kept on the device until a sync has
 * dealt with them. Each test passes fetched versions to the class under test, which compares them
 * by fingerprint, reads the sets already stored, adds a set if something is new, and answers the
 * stored and new versions together. The in-memory storage behind it is shared with the fixture, so
 * tests can make its operations fail, hold its reads and look at the stored sets directly.
 */
#include "cloudsave/device/memory_storage.h"
#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/sync/kept_versions.h"
#include "cloudsave_fixtures.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string PLAYER = *players::KeyOf("mock-player");

// The handle is deliberately not null, so a test can tell that kept versions have dropped it.
CloudStoreVersion Envelope(std::string_view payload) {
    CloudSaveEnvelopeHeader header;
    header.installId = "other";
    header.payloadHash = PayloadHashOf(BytesOf(payload));
    return {Share(envelope::Wrap(BytesOf(payload), header)), At("2026-01-02T10:00:00Z"),
            std::make_shared<int>(0)};
}

// Suits only versions made by Envelope, because each one is unwrapped to reach its payload.
std::vector<std::string> Payloads(const std::vector<CloudStoreVersion>& versions) {
    std::vector<std::string> texts;
    for (const CloudStoreVersion& version : versions) {
        const SharedBytes payload = envelope::Unwrap(View(version.bytes)).payload;
        texts.emplace_back(payload->begin(), payload->end());
    }
    return texts;
}

class KeptVersionsOnTheDevice : public testing::Test {
protected:
    // The callback counts how often the device refused to store a set.
    std::optional<KeptVersions> Keep(std::vector<CloudStoreVersion> fetched,
                                     std::optional<std::string> player = PLAYER) {
        return runner.Finish(
            kept.KeepCompetingVersionsAsync(std::move(fetched), std::move(player), [this] { ++refusals; }));
    }
    // A player without stored sets counts as 0, because the lookup yields an empty entry.
    std::size_t SetsOnTheDevice() { return storage->kept[PLAYER].size(); }

    TaskRunner runner;
    std::shared_ptr<InMemoryCloudSaveLocalCopyStorage> storage =
        std::make_shared<InMemoryCloudSaveLocalCopyStorage>();
    // Takes the storage pointer at construction, so it has to be declared after it.
    CloudSaveKeptVersions kept{storage};
    int refusals = 0;
};

TEST(KeptVersionFingerprint, ReadsTheHeadersHashOrHashesTheStoredBytes) {
    EXPECT_EQ(CloudSaveKeptVersions::FingerprintOf(Envelope("hay")), PayloadHashOf(BytesOf("hay")));
    const CloudStoreVersion unreadable{BytesOf("not an envelope"), {}, {}};
    EXPECT_EQ(CloudSaveKeptVersions::FingerprintOf(unreadable), PayloadHashOf(BytesOf("not an envelope")));
    EXPECT_FALSE(CloudSaveKeptVersions::HoldsCompetingVersions({Envelope("hay")}));
    // Versions compete only if at least two fingerprints differ. Two equal payloads have one
    // fingerprint; adding the unreadable bytes, which are hashed as they are, makes two.
    EXPECT_FALSE(CloudSaveKeptVersions::HoldsCompetingVersions({Envelope("hay"), Envelope("hay")}));
    EXPECT_TRUE(
        CloudSaveKeptVersions::HoldsCompetingVersions({Envelope("hay"), Envelope("hay"), unreadable}));
}

TEST_F(KeptVersionsOnTheDevice, KeepsOnlyVersionsThatCompeteAndOnlyOnce) {
    EXPECT_EQ(Keep({Envelope("hay"), Envelope("hay")}), std::nullopt);
    // These two do compete, but without a player key there is nobody to keep them for, so nothing
    // is stored.
    EXPECT_EQ(Keep({Envelope("hay"), Envelope("wheat")}, std::nullopt), std::nullopt);
    EXPECT_EQ(SetsOnTheDevice(), 0u);

    // The third version repeats the first one's fingerprint and is dropped, so the set holds two
    // versions.
    const std::optional<KeptVersions> first = Keep({Envelope("hay"), Envelope("wheat"), Envelope("hay")});
    ASSERT_TRUE(first);
    EXPECT_THAT(Payloads(first->versions), ElementsAre("hay", "wheat"));
    EXPECT_EQ(first->sets.size(), 1u);
    EXPECT_TRUE(
        std::ranges::none_of(first->versions, [](const auto& version) { return bool(version.handle); }));

    // Both fingerprints are already stored, so no set is added, and the answer follows the stored
    // order rather than the order of this fetch.
    const std::optional<KeptVersions> again = Keep({Envelope("wheat"), Envelope("hay")});
    EXPECT_THAT(Payloads(again->versions), ElementsAre("hay", "wheat"));
    EXPECT_EQ(SetsOnTheDevice(), 1u);

    // The whole round becomes a set; only what was not yet kept joins the answer.
    const std::optional<KeptVersions> grown = Keep({Envelope("corn"), Envelope("hay")});
    EXPECT_THAT(Payloads(grown->versions), ElementsAre("hay", "wheat", "corn"));
    EXPECT_EQ(grown->sets.size(), 2u);
    EXPECT_THAT(Payloads(storage->kept[PLAYER].back().versions), ElementsAre("corn", "hay"));
}

TEST_F(KeptVersionsOnTheDevice, ADeviceFailureIsLoggedAndNeverStopsTheSync) {
    Keep({Envelope("hay"), Envelope("wheat")});
    WarningCapture capture;
    // With the read failing, the stored set is unknown to this call. It treats both versions as
    // new and stores them a second time, which makes two sets.
    storage->failNextKeptRead = true;
    const std::optional<KeptVersions> withoutStored = Keep({Envelope("hay"), Envelope("wheat")});
    EXPECT_THAT(Payloads(withoutStored->versions), ElementsAre("hay", "wheat"));
    EXPECT_EQ(SetsOnTheDevice(), 2u);
    ASSERT_EQ(capture.warnings.size(), 1u);
    EXPECT_THAT(capture.warnings[0], HasSubstr("could not be read, so this sync goes ahead without them"));

    storage->keptWritesToFail = 1;
    // The read works again and gives hay and wheat from each of the two sets; repeats across sets
    // are not merged. Corn is new and joins the answer although storing it failed, so the sync
    // still sees it, while the set count stays at two.
    const std::optional<KeptVersions> refused = Keep({Envelope("corn"), Envelope("hay")});
    // Only the failed write calls back; the failed read earlier was just logged.
    EXPECT_EQ(refusals, 1);
    EXPECT_THAT(Payloads(refused->versions), ElementsAre("hay", "wheat", "hay", "wheat", "corn"));
    EXPECT_EQ(refused->sets.size(), 2u);
    EXPECT_THAT(capture.warnings.back(), HasSubstr("Check that the device has free storage."));
}

TEST_F(KeptVersionsOnTheDevice, ForgetsOnlyTheSetsASyncReadAndKeepsThemWhenTheClearFails) {
    const std::optional<KeptVersions> read = Keep({Envelope("hay"), Envelope("wheat")});
    // This set is added after the read above, so the names in that result do not include it.
    Keep({Envelope("corn"), Envelope("hay")});
    WarningCapture capture;
    storage->failNextKeptClear = true;
    // The storage failure ends as a warning and not as an exception, so finishing the task does
    // not throw and both sets remain.
    runner.Finish(kept.ForgetKeptVersionsAsync(PLAYER, read));
    EXPECT_EQ(SetsOnTheDevice(), 2u);
    EXPECT_THAT(capture.warnings, ElementsAre(HasSubstr("The next sync hands them to the rule again.")));

    // Sets are cleared by name and as a whole. The later set keeps its hay, even though the
    // cleared one held the same payload.
    runner.Finish(kept.ForgetKeptVersionsAsync(PLAYER, read));
    ASSERT_EQ(SetsOnTheDevice(), 1u);
    EXPECT_THAT(Payloads(storage->kept[PLAYER].front().versions), ElementsAre("corn", "hay"));
    // Without a read result there are no names to clear, so the remaining set is untouched.
    runner.Finish(kept.ForgetKeptVersionsAsync(PLAYER, std::nullopt));
    EXPECT_EQ(SetsOnTheDevice(), 1u);
}

TEST_F(KeptVersionsOnTheDevice, KeepsOneReadAndAddAtATime) {
    storage->HoldReads();
    const auto first = kept.KeepCompetingVersionsAsync({Envelope("hay"), Envelope("wheat")}, PLAYER);
    const auto second = kept.KeepCompetingVersionsAsync({Envelope("hay"), Envelope("wheat")}, PLAYER);
    // Gives both calls a chance to advance while reads are held. If they could interleave, each
    // would find nothing stored and add a set of its own, giving two.
    runner.Step(3);
    storage->ReleaseReads();
    runner.Finish(first);
    const std::optional<KeptVersions> after = runner.Finish(second);
    // The second read saw the set the first one added, so nothing was kept twice.
    EXPECT_EQ(SetsOnTheDevice(), 1u);
    EXPECT_EQ(after->sets.size(), 1u);
}

} // namespace
} // namespace qeld::cloudsave
