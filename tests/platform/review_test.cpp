/*
 * Follows the request for a review from its rule to the screen. The policy is tested alone, with a
 * map as storage and a variable as clock. The other tests play a phone game in which buying an
 * unlock first runs the review flow and then opens the docs page. Whether that flow completes,
 * hangs or fails, the page has to open in the end, and calls.log shows how often the store was
 * asked.
 */
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "driver/game_test.h"
#include "platform/platform_manager.h"
#include "platform/review/review_policy.h"
#include "platform/review/review_prompt.h"
#include "sim/runners/main_sim.h"
#include "support/test_farm.h"
#include "workspace/window/window.h"
#include "workspace/window/window_content.h"

namespace qeld {
namespace {

using engine::UtcTime;
using testing::Contains;

// A key that was never set gives nullopt, not an empty string, which is how the policy can see
// that it has never asked. Policies built on the same storage see each other's requests.
struct MemoryStorage : IReviewRequestStorage {
    std::optional<std::string> GetString(std::string_view key) override {
        const auto found = values.find(std::string(key));
        return found != values.end() ? std::optional(found->second) : std::nullopt;
    }
    void SetString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = value;
    }

    std::map<std::string, std::string> values;
};

TEST(ReviewPolicy, AsksOncePerCooldownAndAgainForANewVersion) {
    constexpr std::int64_t HOUR = UtcTime::TICKS_PER_SECOND * 3600;
    MemoryStorage storage;
    UtcTime now = *UtcTime::ParseIso8601("2026-03-01T12:00:00Z");
    // Captures the time by reference, so adding ticks to it moves the clock of a policy that
    // already exists.
    const auto clock = [&] { return now; };
    ReviewEligibilityPolicy policy(storage, 7, true, "1.0", clock);
    EXPECT_TRUE(policy.IsEligible()) << "never asked";
    // A stored time that cannot be parsed counts as never asked, so it cannot block the prompt for
    // good.
    storage.values[std::string(ReviewEligibilityPolicy::LAST_REQUEST_UTC_KEY)] = "yesterday";
    EXPECT_TRUE(policy.IsEligible()) << "a time in another form";

    policy.MarkRequested();
    EXPECT_EQ(storage.values[std::string(ReviewEligibilityPolicy::LAST_REQUEST_UTC_KEY)],
              "2026-03-01T12:00:00.0000000Z");
    // An hour short of seven days, 167 hours, is still too early. The full 168 hours are enough,
    // so the limit itself counts as passed.
    now.ticks += 7 * 24 * HOUR - HOUR;
    EXPECT_FALSE(policy.IsEligible());
    now.ticks += HOUR;
    EXPECT_TRUE(policy.IsEligible());

    policy.MarkRequested();
    // The request was just marked under 1.0, so the cooldown is running, but version 1.1 may ask
    // again. With the flag off in the next line, the new version does not lift the cooldown.
    EXPECT_TRUE(ReviewEligibilityPolicy(storage, 7, true, "1.1", clock).IsEligible()) << "a new version";
    EXPECT_FALSE(ReviewEligibilityPolicy(storage, 7, false, "1.1", clock).IsEligible());
    EXPECT_THROW(ReviewEligibilityPolicy(storage, -1), std::out_of_range);
}

// A phone with the stand-in store, on a farm that can buy "trees" and "quartz".
class PhoneReview : public PhoneGame {
protected:
    PhoneReview() { services.gameServiceFolder = service.path; }

    // Does nothing, so that a test launches through Start, after the service file with its review
    // line has been written.
    void SetUp() override {}
    void Start(std::string_view review) {
        service.Write("service.txt", fmt::format("account = none\nchooser = cancel\nreview = {}\n", review));
        LaunchAndPlay();
        // Both unlocks start at level 0, with enough carrot, wood and iron to buy each of them.
        MainSim::Inst()->SetupSim(ResearchWith({{"trees", 0}, {"quartz", 0}}),
                                  ItemsOf({{"carrot", 1000}, {"wood", 1000}, {"iron", 1000}}), false);
        Step(2);
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Buy(std::string_view name) {
        ASSERT_TRUE(MainSim::Inst()->UnlockOrUpgrade(*ResourceManager::GetUnlock(name)));
        Step(2);
    }
    // Looks through all windows of the scene and compares the open document with the unlock's own.
    // Windows with other content give null and are passed over.
    bool PageOpen(std::string_view name) {
        const std::string docs = ResourceManager::GetUnlock(name)->docs;
        for (Window* window : Scene().GetAllInChildren<Window>()) {
            if (const auto* content = window->Owner().Get<IDocsWindowContent>();
                content && content->OpenDoc() == docs)
                return true;
        }
        return false;
    }
    size_t ReviewRequests() {
        const std::string log = engine::FileSystem::ReadText(service.path / "calls.log");
        size_t count = 0;
        for (size_t at = log.find("review request"); at != log.npos; at = log.find("review request", at + 1))
            ++count;
        return count;
    }

    TempFolder service;
};

TEST_F(PhoneReview, TreesAskOnceAndThePageOpensWhenTheSheetCloses) {
    Start("completes");
    Buy("trees");
    WaitUntil([&] { return ShowsText("Enjoying Qeld?"); });
    Wait(0.5f);
    SaveScreenshot("service_review_phone");
    Tap("Close");
    Wait(0.6f);
    // The page waits for the sheet to go: it is still shut 0.6 s after the tap and open by 0.9 s.
    EXPECT_FALSE(PageOpen("trees"));
    Wait(0.3f);
    EXPECT_TRUE(PageOpen("trees"));
    Buy("quartz");
    EXPECT_TRUE(PageOpen("quartz")) << "within the cooldown the page opens at once";
    // Still 1 after the second purchase, so quartz opened its page without asking the store.
    EXPECT_EQ(ReviewRequests(), 1);
}

TEST_F(PhoneReview, AFlowThatNeverEndsGivesUpAfterTenSeconds) {
    Start("never ends");
    Buy("trees");
    Wait(10.5f);
    EXPECT_FALSE(PageOpen("trees"));
    // The page is shut at 10.5 s and must be open by 11 s, so a flow that hangs delays it but
    // cannot block it.
    Wait(0.5f);
    EXPECT_TRUE(PageOpen("trees"));
}

// The playtime is kept every half minute of play. A preferences file that cannot be written keeps it
// counted and is tried again a half minute later, not on every frame: each try is an error in the log, as
// are the few of the stats' own flushes.
TEST_F(PhoneReview, APlaytimeThatCannotBeWrittenIsTriedAgainEveryHalfMinute) {
    // A folder in the file's place takes no file.
    const engine::Path inTheWay = data.path / "preferences.json";
    engine::FileSystem::CreateFolders(inTheWay);
    engine::FileSystem::Write(inTheWay / "in the way", "");
    Start("completes");
    const float before = PlatformManager::Handler()->Review().Playtime();
    // Two full intervals and 5 s to spare, enough for two tries to fail. The upper limit of 20
    // below leaves room for the flushes of the stats, while a try on every frame would go far
    // beyond it.
    Wait(2 * ReviewPrompt::SAVE_INTERVAL_SECONDS + 5);
    const std::vector<std::string> errors = log.TakeErrors();
    const auto failures = std::ranges::count_if(errors, [](const std::string& error) {
        return error.starts_with("The preferences could not be saved");
    });
    EXPECT_GE(failures, 2);
    EXPECT_LT(failures, 20);
    // The time of both intervals is still counted although none of it could be stored.
    EXPECT_GE(PlatformManager::Handler()->Review().Playtime(),
              before + 2 * ReviewPrompt::SAVE_INTERVAL_SECONDS);
    engine::FileSystem::Remove(inTheWay);
}

class BrokenReview : public PhoneReview, public testing::WithParamInterface<const char*> {};

// The value goes into the review line of service.txt. No sheet has to be closed in these flows, so
// the page must be open within a second or so.
TEST_P(BrokenReview, StillOpensThePage) {
    Start(GetParam());
    Buy("trees");
    Wait(1);
    EXPECT_TRUE(PageOpen("trees"));
}

INSTANTIATE_TEST_SUITE_P(AFailingOrThrowingFlow, BrokenReview,
                         testing::Values("request fails", "launch fails", "throws"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // GoogleTest does not allow spaces in the names of parameterised
                             // tests, so "request fails" becomes "requestfails".
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
} // namespace qeld
