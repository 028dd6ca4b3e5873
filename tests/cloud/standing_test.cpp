/*
 * Checks the chain from sync facts to what the player sees: facts give one standing, and a
 * standing gives a look, a headline and a body. Further tests cover the device's card, built from
 * a saves reading, and the timing and geometry of the sweep shown during a sync. The standing and
 * sweep rules are tested as plain functions on values, while the texts and cards run in the
 * interface fixture.
 */
#include "cloud/card_contents.h"
#include "cloud/standing.h"
#include "cloud/sync_sweep.h"
#include "driver/interface_test.h"

namespace qeld {
namespace {

using cloudsave::CloudSyncStatus;

TEST(Standing, TheFirstRuleThatMatchesDecides) {
    const StandingFacts signedIn{.hasService = true, .status = CloudSyncStatus::InSync, .signedIn = true};
    // Changes a copy of the signed-in facts, so each such case shows what one fact does by itself.
    const auto with = [&](auto change) {
        StandingFacts facts = signedIn;
        change(facts);
        return facts;
    };
    // The rows that don't start from signedIn leave that fact at its default. With the status
    // InSync such a row still reads as signed out, while a failed write comes before that.
    const std::pair<StandingFacts, EStanding> cases[] = {
        {{}, EStanding::Unreachable},
        {signedIn, EStanding::InSync},
        // A failure the player must act on shows also while signed out.
        {{.hasService = true, .status = CloudSyncStatus::WriteFailed}, EStanding::WriteFailed},
        {{.hasService = true, .deviceRefusedTheCopy = true}, EStanding::DeviceWriteFailed},
        {{.hasService = true, .status = CloudSyncStatus::UpdateRequired}, EStanding::NewerSave},
        {{.hasService = true, .size = ESizeState::OverLimit}, EStanding::TooLarge},
        {{.hasService = true, .status = CloudSyncStatus::InSync}, EStanding::SignedOut},
        {with([](auto& f) { f.status = CloudSyncStatus::PushPaused; }), EStanding::Unreachable},
        {with([](auto& f) { f.status = CloudSyncStatus::OwnerChangeDue; }), EStanding::OtherAccount},
        {with([](auto& f) { f.lastSyncMissedTheCloud = true; }), EStanding::Unreachable},
        {with([](auto& f) { f.uploadMissedTheDeadline = true; }), EStanding::Unreachable},
        {with([](auto& f) { f.status = CloudSyncStatus::Diverged; }), EStanding::ChangedElsewhere},
        {with([](auto& f) { f.lastPushFailed = true; }), EStanding::Unreachable},
        {with([](auto& f) { f.size = ESizeState::NearLimit; }), EStanding::AlmostFull},
    };
    for (const auto& [facts, standing] : cases)
        EXPECT_EQ(ReadStanding(facts), standing) << StandingKey(standing);
    EXPECT_EQ(LookOf(EStanding::InSync), ELook::Settled);
    EXPECT_EQ(LookOf(EStanding::SignedOut), ELook::SignedOut);
    EXPECT_EQ(LookOf(EStanding::Unreachable), ELook::Issue);
}

using StandingTexts = InterfaceTest;

TEST_F(StandingTexts, EveryStandingHasItsOwnWordsAndSizesFollowTheCulture) {
    std::set<std::u16string> headlines;
    // Relies on InSync being the last value and on the values having no gaps; a standing added
    // after it would go untested.
    for (int value = 0; value <= static_cast<int>(EStanding::InSync); ++value) {
        const auto standing = static_cast<EStanding>(value);
        // A text that still starts with "cloud_" is taken for a key that found no words.
        EXPECT_FALSE(StandingHeadline(standing).starts_with(u"cloud_")) << StandingKey(standing);
        EXPECT_FALSE(StandingBody(standing, 0).starts_with(u"cloud_")) << StandingKey(standing);
        headlines.insert(StandingHeadline(standing));
    }
    // The set drops duplicates, so two standings sharing a headline would make this less than 10.
    EXPECT_EQ(headlines.size(), 10u);
    // 2,621,440 bytes divided by 1,048,576 is 2.5. The German form below differs only in its
    // comma.
    EXPECT_NE(StandingBody(EStanding::TooLarge, 2'621'440).find(u"2.5 MB"), std::u16string::npos);
    EXPECT_NE(StandingBody(EStanding::SignedOut, 0).find(StoreName()), std::u16string::npos);
    EXPECT_EQ(FormatMegabytes(2'621'440, GameCulture::Of("DE")), "2,5 MB");
}

TEST_F(StandingTexts, TheDeviceCardListsTheActiveSaveFirstThenByUnlocks) {
    const SavesReading reading{
        true,
        {{"a", 1, 0, false}, {"b", 9, 2, false}, {"c", 3, 0, true}, {"d", 5, 0, false}},
        9,
        engine::UtcTime::ParseIso8601("2026-12-28T22:15:00Z")};
    // With room for 3 rows, c leads because it is active, despite its 3 unlocks. Then come b with
    // 9 and d with 5, which leaves a as the one more.
    const VersionCard::Content card = CardContents::OfThisDevice(reading, 3);
    ASSERT_EQ(card.Rows.size(), 3u);
    EXPECT_EQ(card.Rows[0].Name, u"c");
    EXPECT_EQ(card.Rows[0].Tag, u"Playing");
    EXPECT_EQ(card.Rows[1].Name, u"b");
    EXPECT_EQ(card.Rows[2].Name, u"d");
    EXPECT_EQ(card.More, u"and 1 more");
    EXPECT_FALSE(card.Saved.empty());

    // A readable device without saves and an unreadable one must differ: the first says there are
    // no saves yet, the second fills its own message.
    const VersionCard::Content empty = CardContents::OfThisDevice({true, {}, 0, std::nullopt}, 3);
    EXPECT_EQ(empty.More, u"No saves on this device yet");
    EXPECT_TRUE(empty.SavesHeading.empty());
    const VersionCard::Content unreadable = CardContents::OfThisDevice(SavesReading::Unreadable(), 3);
    EXPECT_FALSE(unreadable.Unreadable.empty());
    EXPECT_TRUE(unreadable.Rows.empty());
}

TEST(Sweep, FinishesItsPassAndShowsOneWholePassAfterThePress) {
    // Pressed at 0.5 s, ended quickly: it runs on to the end of the pass after the first.
    EXPECT_FLOAT_EQ(SyncSweep::EndAfter(0.5f, 0.7f), 2 * SyncSweep::SECONDS);
    // A long sync ends with the pass it is in.
    EXPECT_FLOAT_EQ(SyncSweep::EndAfter(0.5f, 4.0f), 4 * SyncSweep::SECONDS);
    const SyncSweep::Band start = SyncSweep::BandAt(0, 300, 60);
    // Taken just short of the pass's end, hence the one unit of slack below. x is the band's
    // centre, so half the width is added or taken to reach an edge.
    const SyncSweep::Band end = SyncSweep::BandAt(SyncSweep::SECONDS * 0.999f, 300, 60);
    EXPECT_FLOAT_EQ(start.width, 120);
    // The band starts and ends wholly outside the sweep.
    EXPECT_LT(start.x + start.width / 2, 0);
    EXPECT_GT(end.x - end.width / 2, 300 - 1);
}

} // namespace
} // namespace qeld
