// No program may crash or freeze the game, or make it grow for ever.
#include "engine/base/threads/thread.h"
#include "running_script.h"
#include "script/syntax/parser.h"

#include <gtest/gtest.h>

#include <thread>

namespace qeld {
namespace {

// A count of zero or less gives an empty string.
std::string Repeat(std::string_view text, int count) {
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

// Indents each level by one more space and ends with a body one deeper than the last header: "def
// f():" at depth 2 gives "def f():\n def f():\n  pass".
std::string NestedBlocks(std::string_view header, int depth) {
    std::string code;
    for (int level = 0; level < depth; ++level)
        code += std::string(level, ' ') + std::string(header) + '\n';
    return code + std::string(depth, ' ') + "pass";
}

TEST(Limits, DeepCodeFailsToParse) {
    constexpr int DEPTH = 2 * Parser::MAX_NESTING;
    // Each text nests in a way of its own: brackets, signs, chains of operators or attributes,
    // annotations, elif branches and blocks. Chains such as 1+1+1 look flat but count as nesting
    // too. For the last two, MAX_NESTING repeats are already too many.
    for (const std::string& code :
         {Repeat("(", 100'000), Repeat("[", DEPTH), Repeat("{", DEPTH), Repeat("f(", DEPTH),
          Repeat("a[", DEPTH), Repeat("-", DEPTH), Repeat("1 + (1,", DEPTH), "1" + Repeat("+1", DEPTH),
          "a" + Repeat(".b", DEPTH), "a: " + Repeat("b[", DEPTH),
          "if a:\n pass" + Repeat("\nelif a:\n pass", Parser::MAX_NESTING),
          NestedBlocks("def f():", Parser::MAX_NESTING)}) {
        // Keeps the message short, as the first text is 100,000 characters long.
        SCOPED_TRACE(code.substr(0, 20));
        const auto file = std::make_shared<CodeFile>("main", engine::ToUtf16(code));
        ASSERT_EQ(file->Parse(), nullptr);
        EXPECT_EQ(file->LastParse().error->key, "error_max_stack_size_reached");
    }
}

TEST(Limits, NodesRunToADepthOf1100) {
    // 1099 signs and the number make 1100 nodes, the deepest that runs; one more sign fails.
    EXPECT_EQ(RunningScript(Repeat("-", 1099) + "1").Finish(), "");
    EXPECT_EQ(RunningScript(Repeat("-", 1100) + "1").Finish(), "error_max_stack_size_reached");
    // The depth counts only where code runs: 1400 signs pass in a branch that is not taken.
    // Likewise, running the outermost def below does not enter its body.
    EXPECT_EQ(RunningScript("if False:\n " + Repeat("-", 1400) + "1").Finish(), "");
    EXPECT_EQ(RunningScript(NestedBlocks("def f():", 450)).Finish(), "");

    // The imported file has the very text that passes on its own above, but here it starts below
    // the import's own depth and goes over the limit.
    RunningScript importer("import deep");
    importer.AddFile("deep", engine::ToUtf16(Repeat("-", 1099) + "1"));
    EXPECT_EQ(importer.Finish(), "error_max_stack_size_reached");
}

TEST(Limits, AProgramThatHoldsMoreValuesThanTheDeviceCanSpareEndsAndTheFarmStays) {
    const char* HARVEST_FIRST = "quick_print(num_items(Items.Hay))\n";
    // The second program doubles 'ab' 20 times to 2,097,152 characters, and each round then adds a
    // new, longer string, so no two entries share one. The third grows a list inside another list.
    for (const char* filling : {
             "d = {}\nfor i in range(1000):\n    d[i] = list(range(100000))",
             "s = 'ab'\nfor i in range(20):\n    s = s + s\nl = []\nfor i in range(1000):\n    s = s + 'x'\n"
             "    l.append(s)",
             "l = [[]]\nfor i in range(1000):\n    l[0].append(list(range(100000)))",
         }) {
        SCOPED_TRACE(filling);
        RunningScript script(std::string(HARVEST_FIRST) + filling + "\nquick_print('never')");
        EXPECT_EQ(script.Finish(), "error_values_too_large");
        // The 0 printed before the filling must still be there, followed by the error.
        EXPECT_TRUE(script.Output().starts_with("0\nError: Your program holds more values"))
            << script.Output();
        EXPECT_EQ(script.Output().find("never"), std::string::npos);
    }
}

TEST(Limits, ValuesThatComeAndGoOrAreSharedStayWithinTheBudget) {
    // Only what is alive counts, and a shared value counts once. The first loop makes 40 million
    // elements but keeps 100,000 at a time, and the 100,000 entries of shared all refer to one
    // string of about 2 million characters.
    RunningScript script(R"(
d = {}
for i in range(400):
    d[0] = list(range(100000))
s = 'ab'
for i in range(20):
    s = s + s
shared = []
for i in range(100000):
    shared.append(s)
quick_print(len(d[0]) + len(shared))
)");
    EXPECT_EQ(script.Finish(), "");
    EXPECT_EQ(script.Output(), "200000");
}

TEST(Limits, AVeryDeepValueIsCopiedWeighedAndFreed) {
    // The tuple is nested 100,000 deep, so any step that recursed once per level could exhaust the
    // native stack. It travels back from another drone inside a list, and looking for that list
    // gives False, while the bare tuple on the last line fails with an error.
    RunningScript script(R"(
t = ()
for i in range(100000):
    t = (t,)
def echo():
    return [t]
quick_print(wait_for(spawn_drone(echo)) in {1}, len(str(t)))
t in {1})");
    EXPECT_EQ(script.Finish(), "error_max_comparison_depth");
    EXPECT_TRUE(script.Output().starts_with("False 202"));
}

TEST(Limits, SharedNestingTakesNoExponentialTime) {
    // Each round names the same tuple twice, so 60 rounds make only 60 tuples, but a walk that
    // follows both halves would meet 2 to the power of 60 strings. Every line below must end early
    // instead.
    const std::string doubled = "t = 'x'\nfor i in range(12):\n t += t\nfor i in range(60):\n t = (t, t)\n";
    EXPECT_EQ(RunningScript(doubled + "[t] in {1}").Finish(), "");
    EXPECT_EQ(RunningScript(doubled + "{t}").Finish(), "error_max_comparison_depth");
    EXPECT_EQ(RunningScript(doubled + "t == t").Finish(), "error_max_comparison_depth");
    EXPECT_EQ(RunningScript(doubled + "str(t)").Finish(), "error_sequence_too_large");
    EXPECT_EQ(RunningScript(doubled + "-t").Finish(), "error_bad_unary_operator");
}

TEST(Limits, OneOperationCannotBuildWithoutEnd) {
    // Near 10 ** 17 neighbouring doubles are 16 apart, so adding 1 gets nowhere and such a range
    // would not reach its end. A slice step of 10 ** (-300) likewise hardly moves the index.
    for (const char* code : {"s = 'x'\nwhile True:\n s += s", "l = []\nl += range(10 ** 12)",
                             "list(range(10 ** 17, 10 ** 17 + 64))", "'ab'[::10 ** (-300)]"})
        EXPECT_EQ(RunningScript(code).Finish(), "error_sequence_too_large") << code;
}

TEST(Limits, CyclesAreFreedWhileTheProgramRuns) {
    // The list, its dict and the tuple inside form a cycle, which counting references alone would
    // not free. kept also contains itself but is still in use, so kept[1][1][0] must lead back to
    // the first closure and give 7.
    RunningScript script(R"(
def closure(n):
    def inner():
        return n
    return inner
kept = [closure(7)]
kept.append(kept)
for i in range(30000):
    l = []
    l.append({"key": (l,)})
    closure(i)
    if i % 10 == 0:
        wait_for(spawn_drone(closure, l))
quick_print(kept[1][1][0]()))");
    EXPECT_EQ(script.Finish(), "");
    EXPECT_EQ(script.Output(), "7");
    EXPECT_LT(script.run->heap.TrackedCount(), 5000u);
}

// The heap watches a list that a local is appended to, so the cycle that it closes is freed with all that the
// cycle holds, here a watched list.
TEST(Limits, CyclesClosedByAppendingALocalAreFreed) {
    RunningScript script(R"(
def ring(i):
    held = [0]
    held[0] = [i]
    items = []
    items.append(held)
    items.append(items)
    return held[0][0]
for i in range(30000):
    last = ring(i)
quick_print(last))");
    EXPECT_EQ(script.Finish(), "");
    EXPECT_EQ(script.Output(), "29999");
    // Each of the 30,000 calls closes a cycle, so missing them would leave far more than 5000
    // tracked values.
    EXPECT_LT(script.run->heap.TrackedCount(), 5000u);
}

TEST(LimitsThread, StopEndsLoopsThatCostNothing) {
    for (const char* code : {"x = 0\nwhile True:\n x = 1", "x = 0\nfor i in range(10 ** 15):\n x = i",
                             "x = 0\ndef f():\n g()\n g()\ndef g():\n return\nwhile True:\n f()"}) {
        RunningScript script(code);
        const engine::Thread simulation("Simulation", [&] { script.Run(); });
        // Waits until x has a value, which shows that the program has started. The lock belongs to
        // the loop's body, so it is released before each yield and the simulation can take it. The
        // calls in between must work while the program runs.
        for (bool isRunning = false; !isRunning; std::this_thread::yield()) {
            const std::scoped_lock lock(script.lockSimulation);
            script.run->FlushHighlights();
            script.run->GetCallStack();
            script.file.SetBreakpointLines({});
            isRunning = script.run->EvaluateName(u"x").has_value();
        }
        const std::scoped_lock lock(script.lockSimulation);
        script.sim.StopProgramExecution();
        // Being stopped is not an error of the script.
        EXPECT_FALSE(script.TakeError());
    }
}

TEST(LimitsThread, TwoFarmsRunOneFileAtOnce) {
    RunningScript first("s = ''\nfor item in Items:\n s = 'item ' + str(item)\nquick_print(s[:4])");
    ScriptFarm second({.side = 3});
    second.Start(first.file);
    {
        const engine::Thread other("DocsSimulation", [&] { second.Run(); });
        first.Run();
    }
    EXPECT_EQ(first.Output(), "item");
    EXPECT_EQ(second.logger.GetOutputString(), u"item");
}

} // namespace
} // namespace qeld
