/*
 * Runs small coroutine scripts through ScriptRunner and checks in which frame each part of them
 * ran. The scripts write to a shared Journal, whose frame number AdvanceFrames sets before each
 * Advance, so order and timing can be compared as plain text. The tests cover nested scripts,
 * replaced or cleared ones, and one that throws.
 */
#include "tutorial/script/script_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qeld {
namespace {

// Each test advances a script frame by frame and reads what it wrote, and in which frame.
struct Journal {
    std::vector<std::string> lines;
    int frame = 0;

    void Note(const std::string& what) { lines.push_back(std::to_string(frame) + " " + what); }
};

// The name is taken by value because a coroutine keeps its own copy of it, which stays valid after
// the caller's temporary is gone.
StepSequence EndsAtOnce(Journal* journal, std::string name) {
    journal->Note(name);
    co_return;
}

// With frames at 0 it never yields and finishes within the first Advance.
StepSequence WaitsFrames(Journal* journal, std::string name, int frames) {
    journal->Note(name + " starts");
    for (int i = 0; i < frames; ++i)
        co_yield NEXT_FRAME;
    journal->Note(name + " ends");
}

StepSequence Parent(Journal* journal) {
    journal->Note("parent");
    co_yield EndsAtOnce(journal, "instant");
    journal->Note("after instant");
    co_yield WaitsFrames(journal, "child", 2);
    journal->Note("after child");
}

StepSequence Fails(Journal* journal) {
    journal->Note("fails");
    co_yield NEXT_FRAME;
    throw std::runtime_error("broken step");
}

// Breaking out skips the increment, so journal.frame stays at the frame in which the script
// finished.
void AdvanceFrames(ScriptRunner& runner, Journal& journal, int frames) {
    for (journal.frame = 0; journal.frame < frames; ++journal.frame) {
        if (runner.Advance())
            break;
    }
}

TEST(ScriptRunnerTest, NestedSequencesStartAndReturnInTheSameFrame) {
    Journal journal;
    ScriptRunner runner;
    bool finished = false;
    runner.Start(Parent(&journal), [&] { finished = true; });
    AdvanceFrames(runner, journal, 10);
    // The child yields in frames 0 and 1 and resumes in frame 2, where its parent also continues
    // without losing a frame.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"0 parent", "0 instant", "0 after instant",
                                                       "0 child starts", "2 child ends", "2 after child"}));
    EXPECT_FALSE(runner.Running());
    EXPECT_EQ(journal.frame, 2);
    // The runner leaves the callback to its owner.
    ASSERT_TRUE(runner.OnFinished);
    runner.OnFinished();
    EXPECT_TRUE(finished);
}

TEST(ScriptRunnerTest, StartAndClearDropTheScriptWithoutItsCallback) {
    Journal journal;
    ScriptRunner runner;
    runner.Start(WaitsFrames(&journal, "first", 5), [] { FAIL() << "a dropped script never finishes"; });
    EXPECT_FALSE(runner.Advance());
    // Replaces the first script while it is still waiting; its callback would fail the test if
    // called.
    runner.Start(WaitsFrames(&journal, "second", 0));
    EXPECT_TRUE(runner.Advance());
    runner.Start(Parent(&journal), [] {});
    EXPECT_FALSE(runner.Advance());
    runner.Clear();
    EXPECT_FALSE(runner.Running());
    EXPECT_FALSE(runner.OnFinished);
    EXPECT_EQ(journal.lines.back(), "0 child starts");
}

TEST(ScriptRunnerTest, AFailingStepDropsTheScriptAndNeverCountsAsFinished) {
    Journal journal;
    ScriptRunner runner;
    runner.Start(Fails(&journal), [] {});
    EXPECT_FALSE(runner.Advance());
    // The step throws here. Advance still returns false, so false alone does not mean that the
    // script is running; Running tells.
    EXPECT_FALSE(runner.Advance());
    EXPECT_FALSE(runner.Running());
    EXPECT_FALSE(runner.OnFinished);
}

} // namespace
} // namespace qeld
