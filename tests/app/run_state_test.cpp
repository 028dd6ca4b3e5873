#include "app/run_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace qeld {
namespace {

TEST(RunState, EachRunCountsAndTeachesAfreshAndAnEndedOneLeavesNothingInUse) {
    auto first = std::make_unique<RunState>();
    Achievements::SetCounted(false);
    TutorialProgress::MarkTipDone("windows");
    first.reset();
    EXPECT_FALSE(Achievements::Counted());
    EXPECT_FALSE(TutorialProgress::IsTipDone("windows"));

    RunState second;
    EXPECT_TRUE(Achievements::Counted());
    EXPECT_FALSE(TutorialProgress::IsTipDone("windows"));
    EXPECT_EQ(TutorialProgress::Serialize(), "main=-1;done=");
}

TEST(RunState, ARunThatEndsAfterTheNextBeganLeavesTheNextInUse) {
    auto earlier = std::make_unique<RunState>();
    RunState later;
    TutorialProgress::MarkTipDone("caret");
    earlier.reset();
    EXPECT_TRUE(TutorialProgress::IsTipDone("caret"));
    EXPECT_TRUE(later.tutorial.doneTips.contains("caret"));
    EXPECT_TRUE(Achievements::Counted());
}

} // namespace
} // namespace qeld
