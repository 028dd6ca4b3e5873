/*
 * Checks how save versions set aside during one store call reach the inbox. The receiver turns a
 * hand-over or an unreadable report into a round for the inbox and keeps its own list of the
 * versions. The trace it shares with the call decides whether a round counts as late. Draining
 * empties the inbox, so each test does it once, after the last hand-over.
 */
#include "cloudsave/sync/set_aside.h"
#include "cloudsave_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace qeld::cloudsave {
namespace {

using testing::ElementsAre;

std::string TextOf(const CloudStoreVersion& version) {
    return {version.bytes->begin(), version.bytes->end()};
}

std::vector<SetAsideRound> Drain(SetAsideInbox& inbox) {
    std::vector<SetAsideRound> rounds;
    while (std::optional<SetAsideRound> round = inbox.TryPop())
        rounds.push_back(std::move(*round));
    return rounds;
}

class SetAsideReceiver : public testing::Test {
protected:
    // The inbox and trace stand before setAside because members are built in declaration order and
    // it takes both.
    std::shared_ptr<SetAsideInbox> inbox = std::make_shared<SetAsideInbox>();
    std::shared_ptr<CloudSaveTrace> trace = std::make_shared<CloudSaveTrace>(CloudSaveCall::Sync, "farm");
    SetAsideByOneCall setAside{inbox, "player", trace};
    CloudStoreVersion mine{BytesOf("mine"), At("2026-01-02T10:00:00Z"), std::make_shared<int>(1)};
    CloudStoreVersion theirs{BytesOf("theirs"), At("2026-01-02T11:00:00Z"), std::make_shared<int>(2)};
};

TEST_F(SetAsideReceiver, HandsEachRoundOverWithoutHandlesAndDropsEmptySides) {
    setAside.HandOver(theirs, mine);
    // Null bytes mean no version, so this leaves no round; the zero-length save after it still
    // counts as one. That makes two rounds with 2 + 1 = 3 versions.
    setAside.HandOver(CloudStoreVersion{nullptr, {}, {}}, std::nullopt);
    setAside.HandOver(CloudStoreVersion{BytesOf(""), {}, {}}, std::nullopt);
    const std::vector<SetAsideRound> rounds = Drain(*inbox);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0].playerKey, "player");
    EXPECT_FALSE(rounds[0].unreadable);
    EXPECT_FALSE(rounds[0].late);
    ASSERT_EQ(rounds[0].versions.size(), 2u);
    EXPECT_EQ(TextOf(rounds[0].versions[0]), "theirs");
    EXPECT_FALSE(rounds[0].versions[0].handle);
    EXPECT_EQ(rounds[1].versions.size(), 1u);
    EXPECT_EQ(setAside.Versions().size(), 3u);
    EXPECT_FALSE(setAside.MetAnUnreadableRound());
    EXPECT_TRUE(trace->MetARound());
}

TEST_F(SetAsideReceiver, AnUnreadableRoundIsMarkedAndARoundAfterTheCallIsLate) {
    setAside.ReportUnreadable(std::nullopt);
    // Closing the trace ends the call: the round before it keeps late false, the two after it get
    // true.
    trace->Close();
    setAside.ReportUnreadable(mine);
    setAside.HandOver(theirs, mine);
    const std::vector<SetAsideRound> rounds = Drain(*inbox);
    ASSERT_EQ(rounds.size(), 3u);
    EXPECT_TRUE(rounds[0].unreadable);
    EXPECT_TRUE(rounds[0].versions.empty());
    EXPECT_FALSE(rounds[0].late);
    EXPECT_TRUE(rounds[1].late);
    EXPECT_EQ(TextOf(rounds[1].versions.at(0)), "mine");
    EXPECT_TRUE(rounds[2].late);
    EXPECT_TRUE(setAside.MetAnUnreadableRound());
}

TEST_F(SetAsideReceiver, TakesRoundsFromAnyThreadAndOutlivesItsLender) {
    auto lent = std::make_shared<SetAsideByOneCall>(inbox, "player", trace);
    std::vector<std::thread> stores;
    for (int i = 0; i < 4; ++i)
        stores.emplace_back([lent, i, this] {
            for (int round = 0; round < 50; ++round)
                lent->HandOver(CloudStoreVersion{BytesOf(std::to_string(i)), {}, {}}, mine);
        });
    trace.reset();
    for (std::thread& store : stores)
        store.join();
    // Four threads of 50 rounds give 200, with two versions each 400; the joins above make both
    // counts final.
    EXPECT_EQ(Drain(*inbox).size(), 200u);
    EXPECT_EQ(lent->Versions().size(), 400u);
}

} // namespace
} // namespace qeld::cloudsave
