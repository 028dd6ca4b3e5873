/*
 * Checks that building a RunState puts fresh state behind the static calls of Achievements,
 * TutorialProgress and Localizer, and that destroying one withdraws that state unless a later run
 * has taken its place.
 */
#include "app/run_state.h"
#include "core/localization/localizer.h"

#include <gtest/gtest.h>

#include <memory>

namespace qeld {
namespace {

std::u16string Bracketed(std::u16string_view text) {
    return u"[" + std::u16string(text) + u"]";
}

TEST(RunState, EachRunCountsAndTeachesAfreshAndAnEndedOneLeavesNothingInUse) {
    auto first = std::make_unique<RunState>();
    Achievements::SetCounted(false);
    TutorialProgress::MarkTipDone("windows");
    Localizer::SetCodeStyler(Bracketed);
    first.reset();
    EXPECT_FALSE(Achievements::Counted());
    EXPECT_FALSE(TutorialProgress::IsTipDone("windows"));
    EXPECT_EQ(Localizer::ApplyCodeTags(u"x"), u"x");

    RunState second;
    // The first run had turned counting off, so true here shows a fresh start, not a leftover.
    EXPECT_TRUE(Achievements::Counted());
    EXPECT_FALSE(TutorialProgress::IsTipDone("windows"));
    EXPECT_EQ(TutorialProgress::Serialize(), "main=-1;done=");
    EXPECT_EQ(Localizer::ApplyCodeTags(u"x"), u"x");
}

TEST(RunState, ARunThatEndsAfterTheNextBeganLeavesTheNextInUse) {
    auto earlier = std::make_unique<RunState>();
    RunState later;
    TutorialProgress::MarkTipDone("caret");
    Localizer::SetCodeStyler(Bracketed);
    earlier.reset();
    EXPECT_TRUE(TutorialProgress::IsTipDone("caret"));
    EXPECT_EQ(Localizer::ApplyCodeTags(u"x"), u"[x]");
    // The tip was marked through the static call, yet it lies in the later run's own member.
    EXPECT_TRUE(later.tutorial.doneTips.contains("caret"));
    EXPECT_TRUE(Achievements::Counted());
}

} // namespace
} // namespace qeld
