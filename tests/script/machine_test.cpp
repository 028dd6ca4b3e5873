// The language runs a program with no farm: the world that it runs in only answers the machine's questions.
#include "engine/base/text/unicode.h"
#include "script/builtins/builtin_functions.h"
#include "script/machine/machine.h"
#include "script/machine/script_host.h"
#include "script/runtime/program_state.h"
#include "script/syntax/parser.h"
#include "script/values/operations/code_utilities.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace qeld {
namespace {

class BareWorld final : public IScriptHost {
public:
    double OperationOps() const override { return 1; }
    bool StepByStepMode() const override { return isStepping; }
    bool IsWatched() const override { return isWatched; }
    void BlinkEffect(std::shared_ptr<const Node>) const override {}
    void UnlockAchievement(std::string_view name) const override { achievements.emplace_back(name); }
    bool IsForgottenCallAnError() const override { return isForgottenCallAnError; }

    mutable std::vector<std::string> achievements;
    bool isWatched = false;
    bool isStepping = false; // Then every instruction of the drone takes the general way.
    bool isForgottenCallAnError = true;
};

struct Ran {
    std::u16string result; // The last statement's value, printed.
    std::string errorKey;
    double ops = 0;
    std::vector<std::string> achievements;
};

// As a farm with all research has it, builtins have handlers of their own.
void ResearchAll(Machine& machine) {
    for (const Builtin& builtin : BuiltinFunctions::All())
        machine.NoteResearched(builtin);
}

// Gives the drone that many operations a turn.
void RunToTheEnd(Machine& machine, ProgramState& state, std::u16string code, double pace = 100) {
    ResearchAll(machine);
    machine.StartProgram(state, Parser::Parse(std::move(code)));
    while (state.currentSideEffect == SideEffect::None && !state.executionStack.hasEnded) {
        machine.tracer.Refresh();
        machine.PerformExecutionStep(state, state.OpCount + pace, true);
    }
}

Ran RunAlone(std::u16string code, double pace = 100, bool isStepping = false) {
    BareWorld world;
    world.isStepping = isStepping;
    Heap heap;
    Machine machine(world, heap, nullptr);
    ProgramState state(0, 1, 0);
    RunToTheEnd(machine, state, std::move(code), pace);
    Ran ran{.ops = state.OpCount, .achievements = world.achievements};
    if (state.currentExecuteException)
        ran.errorKey = state.currentExecuteException->key;
    if (!machine.lastResult.IsUnassigned())
        ran.result = CodeUtilities::ToShortString(machine.lastResult);
    return ran;
}

// Whether running the program unlocks the achievement for a call that passes a function.
bool NotesHigherOrderCall(std::u16string code) {
    return std::ranges::count(RunAlone(std::move(code)).achievements, "HIGHER_ORDER_PROGRAMMING") == 1;
}

// Runs the program at several paces, which must all give the result, with the same charge.
void ExpectTheSameAtAnyPace(const std::u16string& program, std::u16string_view result) {
    std::vector<double> ops;
    for (const double pace : {1.0, 3.0, 1000.0}) {
        const Ran ran = RunAlone(program, pace);
        EXPECT_EQ(ran.errorKey, "") << pace;
        EXPECT_EQ(ran.result, result) << pace;
        ops.push_back(ran.ops);
    }
    EXPECT_THAT(ops, testing::Each(ops.front()));
}

// The same, and the same as a drone stepped line by line, which takes the general way everywhere.
void ExpectTheSameAtAnyPaceAndStepped(const std::u16string& program, std::u16string_view result) {
    ExpectTheSameAtAnyPace(program, result);
    const Ran stepped = RunAlone(program, 1000, true);
    EXPECT_EQ(stepped.result, result);
    EXPECT_EQ(stepped.ops, RunAlone(program, 1000).ops);
}

struct Stopped {
    int stops = 0;
    std::u16string result;
};

// Runs the program, watched, with a breakpoint on the line that starts with `line`, set once the drone has
// run that many operations.
Stopped RunWithBreakpoint(const std::u16string& source, std::u16string_view line, double setAfter = 0) {
    BareWorld world;
    world.isWatched = true;
    Heap heap;
    Machine machine(world, heap, nullptr);
    ProgramState state(0, 1, 0);
    const std::shared_ptr<const Program> program = Parser::Parse(source);
    machine.StartProgram(state, program);
    if (setAfter > 0)
        machine.PerformExecutionStep(state, setAfter, true);
    program->SetBreakpoints({static_cast<int>(source.find(line))});
    Stopped stopped;
    for (int slice = 0; slice < 1000 && !state.executionStack.hasEnded; ++slice) {
        machine.tracer.Refresh();
        machine.PerformExecutionStep(state, state.OpCount + 100, true);
        stopped.stops += std::exchange(state.hitBreakpoint, false);
    }
    stopped.result = CodeUtilities::ToShortString(machine.lastResult);
    return stopped;
}

TEST(LanguageAlone, RunsAProgramOnValues) {
    const Ran ran = RunAlone(u"def total(xs):\n    s = 0\n    for x in xs:\n        s += x\n    return s\n"
                             u"xs = list(range(4))\nxs.append(len(xs))\ntotal(xs) * max(xs)");
    EXPECT_EQ(ran.errorKey, "");
    EXPECT_EQ(ran.result, u"40");
    EXPECT_GT(ran.ops, 0);
}

// Small tuples and lists take their memory from the run, and may still be held when it has ended.
TEST(LanguageAlone, KeepsTuplesAfterTheRun) {
    Value kept;
    {
        BareWorld world;
        Heap heap;
        Machine machine(world, heap, nullptr);
        ProgramState state(0, 1, 0);
        RunToTheEnd(machine, state,
                    u"pairs = ()\nfor i in range(3):\n    pairs += ((i, -i),)\n(pairs, [len(pairs)])");
        kept = machine.lastResult;
    }
    EXPECT_EQ(CodeUtilities::ToShortString(kept), u"(((0,0),(1,-1),(2,-2)),[3])");
}

// A tuple that has died lends its memory to the next one of its length, which is hashed anew: keys that
// repeat die at once after their look-up, and the new ones that take their place must not be found as them.
TEST(LanguageAlone, HashesATupleAnewInTheMemoryOfADeadOne) {
    const Ran ran =
        RunAlone(u"seen = {}\nfor i in range(50):\n    pair = (i % 7, i % 5)\n"
                 u"    if pair in seen:\n        seen[pair] += 1\n    else:\n        seen[pair] = 1\n"
                 u"    point = (pair, i)\n"
                 u"(len(seen), seen[(0, 0)], seen[(3, 4)], (3, 4) in seen, (7, 0) in seen, point)");
    EXPECT_EQ(ran.errorKey, "");
    EXPECT_EQ(ran.result, u"(35,2,1,True,False,((0,4),49))");
}

// Keys that are equal without being the same value are found by membership tests, look-ups and stores
// alike: a truth as its number, -0 as 0, a tuple of truths as one of numbers, and a word made at run time as
// the word written in the program. Stepping takes the general way, which must agree.
TEST(LanguageAlone, FindsEqualKeysThatAreNotTheSameValue) {
    const std::u16string program =
        u"s = {True, -0.0, (1, True), 'a' + 'b', 2.5}\nd = {1: 'one', (2, 0): 'pair', 'ab': 3}\n"
        u"for round in range(2):\n"
        u"    found = [1 in s, 0.0 in s, (1, 1) in s, (True, True) in s, 'ab' in s, 'a' in s, 3 in s, False "
        u"in s]\n"
        u"    found += [d[True], d[(2, -0.0)], d['a' + 'b'], (2, False) in d, 2 not in d]\n"
        u"    d['a' + 'b'] += 1\n    d[1.0] = 'uno'\n"
        u"(found, d[1], d['ab'], len(d))";
    const std::u16string_view result =
        u"([True,True,True,True,True,False,False,True,'uno','pair',4,True,True],'uno',5,3)";
    ExpectTheSameAtAnyPace(program, result);
    EXPECT_EQ(RunAlone(program, 100, true).result, result);
}

// Freeing a tuple frees the tuples that die with it in constant native stack, also when each holds the
// one before it twice, and the tuples that die last lend their memory to the next ones.
TEST(LanguageAlone, FreesDeeplyNestedTuples) {
    const Ran ran =
        RunAlone(u"t = ()\nu = ()\nfor i in range(100000):\n    t = (t, t)\n    u = ([u], (i, 1))\n"
                 u"t = 0\nu = 0\n[((t, 1), (2, 3)), (u, u)]");
    EXPECT_EQ(ran.errorKey, "");
    EXPECT_EQ(ran.result, u"[((0,1),(2,3)),(0,0)]");
}

// A join may take over a list on its left that only its own result would hold, but never a variable's, also
// where a call returns it: a list that the callee made, or one that the caller still holds. Else it makes a
// new one, in a short list that has died when there is one.
TEST(LanguageAlone, JoinsListsIntoOnesThatNothingElseHolds) {
    const Ran ran =
        RunAlone(u"def make(n):\n    return [n]\nkept = [0]\ndef keep():\n    return kept\n"
                 u"def same(x):\n    return x\n"
                 u"def f():\n    a = [1]\n    b = a + [2]\n    c = make(3) + a + make(4) + keep()\n"
                 u"    d = []\n    for i in range(3):\n        d.append(same(a) + make(i))\n"
                 u"    return a, b, c, a + a, keep() + a, d, a\n"
                 u"def joins(a):\n    out = []\n    for i in range(4):\n        out.append(a + [i])\n"
                 u"        dropped = [0, 0, 0, 0]\n        dropped = 0\n    return out\n"
                 u"(f(), kept, joins([5, 6]))");
    EXPECT_EQ(ran.errorKey, "");
    EXPECT_EQ(
        ran.result,
        u"(([1],[1,2],[3,1,4,0],[1,1],[0,1],[[1,0],[1,1],[1,2]],[1]),[0],[[5,6,0],[5,6,1],[5,6,2],[5,6,3]])");
}

// Tuples of numbers, and of numbers and such tuples, are compared in one walk; whatever else they hold takes
// the general way.
TEST(LanguageAlone, ComparesTuplesOfNumbersInOneWalk) {
    const Ran ran = RunAlone(
        u"pairs = [((1, (2,)), (1, (2, 3))), ((1, (2, 3)), (1, (2,))), ((0, (True, 2)), (0, (1, 2))),\n"
        u"    (((1, 2), 3), ((1, 2), 2)), ((4, (1, 'a')), (4, (1, 'b'))), ((4, (1, [2])), (3, (1, [2]))),\n"
        u"    ((2, ((1,),)), (2, ((0,),)))]\nfound = []\nfor a, b in pairs:\n"
        u"    found.append((a < b, a <= b, a == b, a != b, a > b))\nfound");
    EXPECT_EQ(ran.errorKey, "");
    EXPECT_EQ(ran.result,
              u"[(True,True,False,True,False),(False,False,False,True,True),(False,True,True,False,False),"
              u"(False,False,False,True,True),(True,True,False,True,False),(False,False,False,True,True),"
              u"(False,False,False,True,True)]");
}

// A short list that has died lends its object and its room to the next, which starts empty all the same.
TEST(LanguageAlone, MakesListsInTheRoomOfDeadOnes) {
    const Ran ran =
        RunAlone(u"def pairs(i):\n    row = [i, [i]]\n    row.append(row)\n    return len(row[1:])\n"
                 u"rows = []\nfor i in range(4):\n    pairs(i)\n    row = []\n    row.append(i)\n"
                 u"    rows.append(row + [i, (i,)][:1])\nrows");
    EXPECT_EQ(ran.errorKey, "");
    EXPECT_EQ(ran.result, u"[[0,0],[1,1],[2,2],[3,3]]");
}

// A slice takes the object and the room of a short list that has died, or a new one when the slice is longer,
// and may replace the very list that it was cut from.
TEST(LanguageAlone, SlicesListsInTheRoomOfDeadOnes) {
    ExpectTheSameAtAnyPace(
        u"rows = []\nitems = [1, 2, 3, 4, 5]\nlong = list(range(40))\nfor i in range(6):\n"
        u"    rows.append(items[i - 3:i])\n    items = items[1:] + [i]\n"
        u"    rows.append(len(long[i:30 - i]))\n    rows.append(items[4:2])\n(rows, items)",
        u"([[],30,[],[],28,[],[],26,[],[4,5,0],24,[],[0,1,2],22,[],[2,3,4],20,[]],[1,2,3,4,5])");
}

// A string that has died lends its object and its room to the next one, which may be longer than that room,
// a join of two parts, or a slice.
TEST(LanguageAlone, MakesStringsInTheRoomOfDeadOnes) {
    ExpectTheSameAtAnyPace(
        u"def line(n):\n    text = ''\n    for i in range(n):\n        text += 'ab'[i % 2]\n    return text\n"
        u"made = []\nfor n in [12, 3, 40, 0, 9, 33]:\n    long = line(n)\n"
        u"    made.append(long[:5] + str(n) + long[-2:])\n    made.append(len(line(20) + line(20)))\n"
        u"    made.append(long + '!')\nmade",
        u"['ababa12ab',40,'abababababab!','aba3ba',40,'aba!','ababa40ab',40,"
        u"'abababababababababababababababababababab!','0',40,'!','ababa9ba',40,'ababababa!','ababa33ba',40,"
        u"'ababababababababababababababababa!']");
}

TEST(LanguageAlone, KnowsNoFarm) {
    EXPECT_EQ(RunAlone(u"harvest()").errorKey, "error_name_not_defined");
    EXPECT_EQ(RunAlone(u"Items").errorKey, "error_name_not_defined");
    EXPECT_EQ(RunAlone(u"North").result, u"North");
    EXPECT_EQ(BuiltinFunctions::Functions().size(), 10);
    EXPECT_EQ(BuiltinFunctions::Methods().size(), 5);
}

TEST(LanguageAlone, TellsItsWorldOfAchievements) {
    BareWorld world;
    Heap heap;
    Machine machine(world, heap, nullptr);
    ProgramState state(0, 1, 0);
    machine.StartProgram(state, Parser::Parse(u"def f(g):\n    return g(1)\nf(abs)"));
    while (state.currentSideEffect == SideEffect::None)
        machine.PerformExecutionStep(state, state.OpCount + 100, true);
    EXPECT_THAT(world.achievements, testing::Contains("HIGHER_ORDER_PROGRAMMING"));
}

// The run is stopped before the turn, so only the operations that look at the request as they go
// end it: doubling a list copies in bulk and does not, and builds one at the size limit.
class StoppedInsideALongOperation : public testing::TestWithParam<std::u16string_view> {};

TEST_P(StoppedInsideALongOperation, EndsTheTurnBeforeTheOperationIsDone) {
    BareWorld world;
    Heap heap;
    Machine machine(world, heap, nullptr);
    ProgramState state(0, 1, 0);
    machine.StartProgram(state, Parser::Parse(u"big = [0]\nfor i in range(24):\n    big += big\n"
                                              u"result = " +
                                              std::u16string(GetParam()) + u"\nafter = 1"));
    machine.stopRequested = true;
    machine.PerformExecutionStep(state, 1e18, true);

    EXPECT_EQ(state.currentExecuteException ? state.currentExecuteException->key : "", "");
    EXPECT_FALSE(state.executionStack.hasEnded);
    ASSERT_EQ(CodeUtilities::ToShortString(*state.EvaluateVarAlongCallstack(u"i")), u"23");
    EXPECT_FALSE(state.EvaluateVarAlongCallstack(u"result"));
    EXPECT_FALSE(state.EvaluateVarAlongCallstack(u"after"));
}

INSTANTIATE_TEST_SUITE_P(LanguageAlone, StoppedInsideALongOperation,
                         testing::Values(u"str(big)", u"big[1:]", u"big[::-1]", u"str((big,))"));

// Unpacking into local variables, and displays of them, take them at once in a quick handler, unless the
// drone is to stop between them.
TEST(LanguageAlone, UnpacksIntoVariablesAtAnyPace) {
    const std::u16string program =
        u"def weave(pairs):\n    text = ''\n    for x, y in pairs + pairs:\n        (a, b), c = (y, x), x\n"
        u"        text += str(a) + str(b) + str(c)\n    x, y = pairs\n    return (text, x), [y, 0]\n"
        u"weave([(1, 2), ('p', 'q')])";
    for (const double pace : {1.0, 3.0, 1000.0}) {
        const Ran ran = RunAlone(program, pace);
        EXPECT_EQ(ran.errorKey, "") << pace;
        EXPECT_EQ(ran.result, u"(('211qpp211qpp',(1,2)),[('p','q'),0])") << pace;
    }
}

// Pairs of pairs are made and taken apart in one step each, from the pool's shelf while it keeps tuples;
// lists and other shapes among them take the general way, with the same values and charges at any pace.
TEST(LanguageAlone, MakesAndUnpacksPairsOfPairsAtAnyPace) {
    const std::u16string program =
        u"def bounce(body):\n    (x, y), (dx, dy) = body\n    return ((x + dx, y + dy), (dx, -dy))\n"
        u"def shapes(items):\n    out = []\n    for item in items:\n        (a, b), (c, d) = item\n"
        u"        out.append(((a, b), (d, c)))\n    return out\n"
        u"def alias(p):\n    (p, q), (r, s) = p\n    return p, q, r, s\n"
        u"body = ((0, 0), (1, 2))\nfor i in range(3):\n    body = bounce(body)\n"
        u"(body, shapes([((1, 2), [3, 4]), ([5, 6], (7, 8)), ('ab', (9, 0))]), alias(((1, 2), (3, 4))))";
    ExpectTheSameAtAnyPace(program,
                           u"(((3,2),(1,-2)),[((1,2),(4,3)),((5,6),(8,7)),(('a','b'),(0,9))],(1,2,3,4))");
}

// A loop over a list of pairs unpacks each into its variables in the loop's own step; other elements, other
// iterables and turns that end inside the loop take the general way, with the same values and charges. A loop
// variable that the body unpacks first keeps its element.
TEST(LanguageAlone, LoopsOverPairsAtAnyPace) {
    const std::u16string program =
        u"def walk(items):\n    text = ''\n    for a, b in items:\n        text += str(a) + str(b)\n    "
        u"return text\n"
        u"def total(items):\n    s = 0\n    for a, b in items:\n        s += a * b\n    return s\n"
        u"def named(items):\n    out = []\n    for x in items:\n        a, b = x\n"
        u"        out.append((x, b))\n"
        u"    return out\n"
        u"pairs = []\nfor i in range(1500):\n    pairs.append((i % 7, i % 3))\n"
        u"(walk([(1, 2), [3, 4], 'xy', (5, (6, 7))]), walk({(8, 9): 0}), walk([]), total(pairs), "
        u"walk(pairs[:2]), named([(1, 2), [3, 4], (5, 6), (7, 8)]))";
    ExpectTheSameAtAnyPace(program,
                           u"('1234xy5(6,7)','89','',4494,'0011',[((1,2),2),([3,4],4),((5,6),6),((7,8),8)])");
}

// A loop that counts up through a range reads its step from its cursor, and the same loop still walks
// other ranges and other iterables, also while an outer call of it walks a range, at any pace.
TEST(LanguageAlone, WalksRangesAndOtherIterablesFromOneLoopAtAnyPace) {
    const auto walk = [](std::u16string_view name) {
        return u"def " + std::u16string(name) +
               u"(items):\n    out = []\n    for x in items:\n        out.append(x)\n"
               u"        if x == 2 and len(out) < 4:\n            out += " +
               std::u16string(name) + u"([7, 8])\n    return out\n";
    };
    const std::u16string program =
        walk(u"up") + walk(u"other") +
        u"[up(range(4)), up(range(5, 0, -2)), up(range(0, 1, 0.25)), up(range(3, 3)), up((4, 2)),"
        u" up(range(-3, 0)), other([2]), other(range(2, 4)), other(range(3, 1, -1))]";
    ExpectTheSameAtAnyPace(program, u"[[0,1,2,7,8,3],[5,3,1],[0,0.25,0.5,0.75],[],[4,2,7,8],[-3,-2,-1],"
                                    u"[2,7,8],[2,7,8,3],[3,2,7,8]]");
}

// A loop over the range that its own call makes, left by a break and entered again in a call of its function
// inside it; floor division and remainders by powers of two, which need no division; and remainders tested
// at once, of whole numbers and of others.
TEST(LanguageAlone, WalksTheRangesOfItsLoopsAndHalvesAtAnyPace) {
    const std::u16string program = u"def walks(n):\n"
                                   u"    out = []\n"
                                   u"    for i in range(n):\n"
                                   u"        for j in range(i, n):\n"
                                   u"            if j == 3:\n"
                                   u"                break\n"
                                   u"            out.append(j)\n"
                                   u"        if i > 1:\n"
                                   u"            out.append(walks(i - 1))\n"
                                   u"    return out\n"
                                   u"def halves(xs):\n"
                                   u"    out = []\n"
                                   u"    for x in xs:\n"
                                   u"        out.append((x // 2, x % 2, x % 8, x // 1, x % 1))\n"
                                   u"        for d in [4, 3]:\n"
                                   u"            out.append(x // d + x % d)\n"
                                   u"    return out\n"
                                   u"def parity(xs):\n"
                                   u"    out = []\n"
                                   u"    for x in xs:\n"
                                   u"        if x % 2 == 0:\n"
                                   u"            out.append(0)\n"
                                   u"        elif x % 4 != 1 and x % 3 == 2:\n"
                                   u"            out.append(1)\n"
                                   u"        else:\n"
                                   u"            out.append(x % 8 == 7.5)\n"
                                   u"    return out\n"
                                   u"[walks(5), halves([-9, -8, -1, 0, 7, 2 ** 53, 3.5]),"
                                   u" parity([-9, -8, -1, 0, 7, 5, 2 ** 53, 3.5, 11, 15.5])]";
    ExpectTheSameAtAnyPace(
        program, u"[[0,1,2,1,2,2,[0],[0,1,1],4,[0,1,2,1,2,2,[0]]],[(-5,1,7,-9,0),0,-3,(-4,0,0,-8,0),-2,-2,(-"
                 u"1,1,7,-1,0),2,1,(0,0,0,0,0),0,0,(3,1,7,7,0),4,3,(4503599627370500,0,0,"
                 u"9007199254740990,0),2251799813685250,3002399751580330,(1,1.5,3.5,3,0.5),3.5,1.5],"
                 u"[False,0,1,0,False,False,0,False,1,True]]");
}

// A remainder tested against a constant holds as the general way has it, whether the constant is whole,
// negative, a negative zero, beyond any remainder or no whole number, at any pace.
TEST(LanguageAlone, TestsRemaindersAgainstAnyConstantAtAnyPace) {
    const std::u16string program = u"def tally(xs):\n    n = 0\n    for x in xs:\n"
                                   u"        if x % 4 == -0.0:\n            n += 1\n"
                                   u"        if x % 3 != 2:\n            n += 10\n"
                                   u"        if x % 5 == -1:\n            n += 100\n"
                                   u"        if x % 8 == 2 ** 70:\n            n += 1000\n"
                                   u"        if x % 2 == 0.5:\n            n += 10000\n"
                                   u"    return n\n"
                                   u"tally([-9, -8, -1, 0, 5, 7, 2 ** 53, 3.5, 2.5])";
    ExpectTheSameAtAnyPaceAndStepped(program, u"10063");
}

// Whether a function as a condition or beside `==` is a forgotten call is the world's to say.
TEST(LanguageAlone, AsksItsWorldWhetherAFunctionIsAForgottenCall) {
    for (const bool isError : {true, false}) {
        BareWorld world;
        world.isForgottenCallAnError = isError;
        Heap heap;
        Machine machine(world, heap, nullptr);
        for (const std::u16string code :
             {u"if len:\n    pass", u"x = not len", u"len == abs", u"0 < 1 == len"}) {
            ProgramState state(0, 1, 0);
            RunToTheEnd(machine, state, code);
            const bool failed = state.currentExecuteException.has_value();
            EXPECT_EQ(failed, isError) << engine::ToUtf8(code);
        }
    }
}

// An index that is a small constant reads tuples, lists, strings and dicts alike, and past the end it fails
// as any index does.
TEST(LanguageAlone, IndexesByASmallConstantAtAnyPace) {
    const std::u16string pick = u"def pick(x):\n    return (x[0], x[1], x[2])\n";
    ExpectTheSameAtAnyPace(pick + u"[pick((5, 6, 7)), pick([5, 6, 7]), pick('abc'), pick({0: 'z', 1: 'o', 2: "
                                  u"'t'}), pick(((1,), [2], 3))]",
                           u"[(5,6,7),(5,6,7),('a','b','c'),('z','o','t'),((1),[2],3)]");
    EXPECT_EQ(RunAlone(pick + u"pick((1, 2))").errorKey, "error_index_out_of_bounds");
}

// An indexing of what an indexing of a list found reads the row and its element in one step; other
// containers, indexes from the end and a third indexing read as indexings one after the other do, and an
// index past the end fails in either.
TEST(LanguageAlone, IndexesRowsOfListsAtAnyPace) {
    const std::u16string pick = u"def pick(rows, i, j):\n    return [rows[i][j], rows[i][1], rows[j][i]]\n"
                                u"grid = [[1, 2, 3], [4, 5, 6], [[7], [8], [9]]]\n";
    ExpectTheSameAtAnyPace(
        pick + u"([pick(grid, 0, 2), pick(grid, -2, -1), pick([(1, 2), 'ab', {0: 'z'}], 1, 0),"
               u" pick(((4, 5), [0, 1]), 1, 1), pick([{0: 'z', 1: 'o'}, [9, 8]], 0, 1)], "
               u"grid[2][1][0])",
        u"([[3,2,[7]],[6,5,[8]],['a','b',2],[1,1,1],['o','o',9]],8)");
    EXPECT_EQ(RunAlone(pick + u"pick(grid, 0, 3)").errorKey, "error_index_out_of_bounds");
    EXPECT_EQ(RunAlone(pick + u"pick(grid, 3, 0)").errorKey, "error_index_out_of_bounds");
}

// An indexing of a row by a sum, as rows[i][j + k], reads as the row, the sum and the element one after the
// other do: from either end, in other containers, with a sum of other values and with an index past the end.
TEST(LanguageAlone, IndexesRowsBySumsAtAnyPace) {
    const std::u16string pick = u"def pick(rows, i, j, k):\n    return [rows[i][j + k], rows[i][k + 1], "
                                u"rows[j][i + i], rows[i][k + j][0]]\n"
                                u"grid = [[1, 2, [3]], [4, 5, [6]], [[7], [8], [9]]]\n";
    ExpectTheSameAtAnyPace(
        pick + u"[pick(grid, 0, 2, 0), pick(grid, -1, -3, 1), pick([(1, 2, 'ab'), 'abc', 'xyz'], 1, 1, 0),"
               u" pick([[True, 'x', 'y'], [0, 1, 'z']], 1, True, 1)]",
        u"[[[3],2,[7],3],[[8],[9],2,8],['b','b','c','b'],['z','z','z','z']]");
    EXPECT_EQ(RunAlone(pick + u"pick(grid, 0, 2, 1)").errorKey, "error_index_out_of_bounds");
    EXPECT_EQ(RunAlone(pick + u"pick(grid, 0, 'a', 'b')").errorKey, "error_index");
}

// Pairs of pairs and loops over pairs that meet another shape fail as the plain unpacking does.
TEST(LanguageAlone, UnpacksOtherShapesWithTheirErrors) {
    const std::u16string pairs = u"def f(pair):\n    (a, b), (c, d) = pair\n    return a\n";
    const std::u16string loop = u"def f(items):\n    for a, b in items:\n        pass\n";
    const std::array<std::pair<std::u16string, std::string_view>, 4> cases{{
        {pairs + u"f(((1, 2), (3,)))", "error_not_enough_values"},
        {pairs + u"f(((1, 2), 3))", "error_assign_type_mismatch"},
        {loop + u"f([(1, 2), (1, 2, 3)])", "error_too_many_values_to_unpack"},
        {loop + u"f([(1, 2), 3])", "error_assign_type_mismatch"},
    }};
    for (const auto& [program, error] : cases)
        EXPECT_EQ(RunAlone(program).errorKey, error);
}

// A comparison goes on with the handler for what it meets, numbers again after tuples among them, with the
// same values and charges at any pace.
TEST(LanguageAlone, ComparesNumbersAgainAfterTuplesAtAnyPace) {
    const std::u16string program =
        u"def order(pairs):\n    out = []\n    for a, b in pairs:\n        if a < b:\n            "
        u"out.append(1)\n"
        u"        else:\n            out.append(0)\n        out.append(a == b)\n    return out\n"
        u"nan = (-1) ** 0.5\n"
        u"order([(1, 2), ((1, 2), (1, 3)), (3, 2), (2, 2), ('a', 'b'), ((2,), (1, 9)), (5, 4), (True, 2),\n"
        u"       ((4, 1), (3, 9)), ((nan, 1), (1, 1)), ((1, (2,)), (2, 0))])";
    ExpectTheSameAtAnyPace(
        program, u"[1,False,1,False,0,False,0,True,1,False,0,False,0,False,1,False,0,False,0,False,1,False]");
}

// Comparisons of pairs and of strings by each operator, in tests and stored, give and charge what the
// general way does: pairs whose first or second numbers decide, equal pairs, NaN, whole numbers beyond a
// double's tag, other lengths and nested tuples; strings that differ early, at their end and in case.
TEST(LanguageAlone, OrdersPairsAndStringsAsTheGeneralWay) {
    const std::u16string program =
        u"nan = (-1) ** 0.5\n"
        u"def tests(pairs):\n"
        u"    out = []\n"
        u"    for a, b in pairs:\n"
        u"        n = 0\n"
        u"        if a < b:\n"
        u"            n += 1\n"
        u"        elif a == b:\n"
        u"            n += 2\n"
        u"        if a <= b:\n"
        u"            n += 4\n"
        u"        if a > b:\n"
        u"            n += 8\n"
        u"        if a >= b:\n"
        u"            n += 16\n"
        u"        if a != b:\n"
        u"            n += 32\n"
        u"        out.append(n + 100 * (a < b) + 200 * (a == b))\n"
        u"    return out\n"
        u"tests([((1, 2), (2, 1)), ((2, 1), (1, 2)), ((1, -3), (1, -2)), ((1, -2), (1, -3)), ((1, 2), (1, "
        u"2)),\n"
        u"       ((nan, 1), (1, 1)), ((1, nan), (1, 1)), ((2 ** 60, 1), (2 ** 60, 2)), ((1, 2), (1, 2, 3)),\n"
        u"       ((1, (2,)), (1, (3,))), ((1, 2), (1,)), (3, 4), ('n12', 'n9'), ('n9', 'n9'), ('n1', "
        u"'n10'),\n"
        u"       ('Nb', 'na'), ('a', 'b')])";
    const std::u16string result = u"[137,56,137,56,222,52,52,137,137,137,56,137,137,222,137,56,137]";
    ExpectTheSameAtAnyPaceAndStepped(program, result);
}

// Comparisons of numbers that meet other values, or NaN, in tests, `and`, `or` and loops; division by
// constants and variables beyond the sizes that an integer divides exactly; and bounds in a global that is
// not a whole number: each gives what the plain way does, with the same charges at any pace.
TEST(LanguageAlone, ComparesAndDividesAsThePlainWayAtAnyPace) {
    const std::u16string program =
        u"nan = (-1) ** 0.5\n"
        u"def tests(pairs):\n"
        u"    out = []\n"
        u"    for a, b in pairs:\n"
        u"        seen = (a <= b) + 2 * (a >= b) + 4 * (a < b) + 8 * (a > b) + 16 * (a == b) + 32 * (a != "
        u"b)\n"
        u"        n = 0\n"
        u"        if a <= b:\n"
        u"            n += 1\n"
        u"        if a >= b and a != b:\n"
        u"            n += 2\n"
        u"        if a < b or a == b:\n"
        u"            n += 4\n"
        u"        if a > b or a <= b and a != b:\n"
        u"            n += 8\n"
        u"        k = 0\n"
        u"        while k < 2 and a >= b:\n"
        u"            k += 1\n"
        u"        out.append(seen + 100 * n + 10000 * k)\n"
        u"    return out\n"
        u"def parts(xs):\n"
        u"    out = []\n"
        u"    for x in xs:\n"
        u"        out.append((x % 3, x // 3, x % 2.5, x // -3, x % len(xs)))\n"
        u"    return out\n"
        u"SIZE = 3\n"
        u"def inside(xs):\n"
        u"    out = []\n"
        u"    for x in xs:\n"
        u"        out.append(0 <= x < SIZE)\n"
        u"        if 0 <= x < SIZE and x != 1:\n"
        u"            out.append(x)\n"
        u"    return out\n"
        u"seen = [tests([(1, 2), ((3, 5), (1, 7)), ('b', 'a'), ((1, 2), (1, 2)), (2, 2), (nan, 1), (None, "
        u"None), (1, True)])]\n"
        u"seen.append(parts([-7, 2 ** 60, -(2 ** 63), 2 ** 63, 2 ** 53 + 2, 7.5, True, nan]))\n"
        u"seen.append(inside([-1, 0, 1, 2, 3, 2.5]))\n"
        u"SIZE = 2.5\n"
        u"seen.append(inside([2, 3]))\n"
        u"SIZE = True\n"
        u"seen.append(inside([0, 1]))\n"
        u"seen";
    ExpectTheSameAtAnyPace(
        program,
        u"[[1337,21042,21042,20519,20519,21135,20519,20519],[(2,-3,0.5,2,1),(1,384307168202282000,1,-"
        u"384307168202282000,0),(1,-3074457345618260000,2,3074457345618260000,0),(2,3074457345618260000,0.5,-"
        u"3074457345618260000,0),(1,3002399751580330,1.5,-3002399751580330,2),(1.5,2,0,-3,7.5),(1,0,1,-1,1),("
        u"NaN,NaN,NaN,NaN,NaN)],[False,True,0,True,True,2,False,True,2.5],[True,2,False],[True,0,False]]");
}

// A loop over a string takes its letters from the shared ones, and one beyond ASCII or a comparison that
// meets another value goes the general way, with the same result and charge at any pace.
TEST(LanguageAlone, WalksAndComparesLettersAtAnyPace) {
    const std::u16string program =
        u"def letters(text):\n    found = ''\n    count = 0\n    for letter in text:\n"
        u"        if letter == 'a' or letter == '\u00e9':\n            count += 1\n"
        u"        found += letter + ','\n    return found, count\n"
        u"def same(x):\n    return x == 'ab'\n"
        u"(letters('a\u00e9xa'), letters('\u00e9'), letters(''), "
        u"[same('ab'), same('ac'), same('a'), same(''), same(3), same('ab')])";
    ExpectTheSameAtAnyPace(program,
                           u"(('a,\u00e9,x,a,',3),('\u00e9,',1),('',0),[True,False,False,False,False,True])");
}

// `text[i] == "-"` and `line += text[i]` run with the instruction after the indexing, and still do what the
// two would one by one: past the end, beyond ASCII, on a list met at the same place, on a line that starts
// empty each time, and on a line that another variable holds too or that outgrows its room. A comparison
// with one letter tells other lengths and values apart.
TEST(LanguageAlone, TestsAndJoinsIndexedLettersAtAnyPace) {
    const std::u16string program =
        u"def sift(text):\n    line = ''\n    dashes = 0\n    for i in range(len(text)):\n"
        u"        if text[i] == '-':\n            dashes += 1\n        elif text[-1 - i] != 'b':\n"
        u"            line += text[i]\n            kept = line\n        else:\n            line += text[i]\n"
        u"    return line, dashes\n"
        u"def far(text, i):\n    return text[i] == 'a'\n"
        u"def one(x):\n    return x == 'a', x != '\u00e9'\n"
        u"def spell(text):\n    line = ''\n    for i in range(len(text)):\n        line += text[i]\n"
        u"    return line\n"
        u"(sift('a-b\u00e9-cdefghijklmnopqrstuvwxyz0123456789b'), sift(['a', '-', 'b']), sift(''), "
        u"far('xa', 1), far('a', -1), [one('a'), one(''), one('ab'), one('\u00e9'), one('b'), one(97), "
        u"one('a')], (spell('ab'), spell('c'), spell('de')))";
    ExpectTheSameAtAnyPace(
        program,
        u"(('ab\u00e9cdefghijklmnopqrstuvwxyz0123456789b',2),('ab',1),('',0),True,True,"
        u"[(True,True),(False,True),(False,True),(False,False),(False,True),(False,True),(True,True)],"
        u"('ab','c','de'))");
    EXPECT_EQ(RunAlone(u"def far(text, i):\n    return text[i] == 'a'\nfar('a', 1)").errorKey,
              "error_index_out_of_bounds");
}

// A breakpoint on the constant of a comparison that runs with the indexing before it stops every time.
TEST(LanguageAlone, StopsAtABreakpointOnAComparedLetter) {
    const Stopped stopped =
        RunWithBreakpoint(u"def count(text):\n    n = 0\n    for i in range(len(text)):\n"
                          u"        if text[i] == (\n            'a'):\n            n += 1\n"
                          u"    return n\ncount('abca')",
                          u"            'a'");
    EXPECT_EQ(stopped.stops, 4);
    EXPECT_EQ(stopped.result, u"2");
}

// A breakpoint on the argument of `len`, set once the call's site runs in one step, stops at each call after
// it, as one set from the start does at every call.
TEST(LanguageAlone, StopsAtABreakpointOnTheArgumentOfALength) {
    const std::u16string walk =
        u"def walk(xs):\n    i = 0\n    while i < len(\n            xs):\n        i += 1\n"
        u"    return i\nwalk(list(range(40)))";
    const Stopped fromStart = RunWithBreakpoint(walk, u"            xs)");
    EXPECT_EQ(fromStart.stops, 41);
    EXPECT_EQ(fromStart.result, u"40");
    const Stopped later = RunWithBreakpoint(walk, u"            xs)", 60);
    EXPECT_GT(later.stops, 0);
    EXPECT_LT(later.stops, 41);
    EXPECT_EQ(later.result, u"40");
}

// `-x` of a number in a variable or a constant, and of a truth, which the general way takes, and its error.
TEST(LanguageAlone, NegatesNumbersWhereverTheyLie) {
    ExpectTheSameAtAnyPace(u"a = 3\nb = 2.5\n(-a, -(2), -True, -(-b))", u"(-3,-2,-1,2.5)");
    EXPECT_EQ(RunAlone(u"a = 'x'\n-a").errorKey, "error_bad_unary_operator");
}

// A breakpoint on the equality that a failed ordering goes on to, as in `elif k == pivot`, stops each time,
// whether the keys are numbers, strings or pairs.
TEST(LanguageAlone, StopsAtABreakpointOnTheEqualityAfterAnOrdering) {
    const std::u16string split =
        u"def split(keys, pivot):\n    n = 0\n    for k in keys:\n        if k < pivot:\n"
        u"            n += 1\n        elif k == pivot:\n            n += 10\n    return n\n";
    for (const std::u16string_view keys : {u"split([1, 3, 2, 3], 2)", u"split(['a', 'c', 'b', 'c'], 'b')",
                                           u"split([(1, 2), (3, 4), (2, 2), (3, 1)], (2, 2))"}) {
        const Stopped stopped = RunWithBreakpoint(split + std::u16string(keys), u"k == pivot");
        EXPECT_EQ(stopped.stops, 3) << keys.size();
        EXPECT_EQ(stopped.result, u"11") << keys.size();
    }
}

// `str` of a whole number writes its digits at its call site, and other numbers the general way.
TEST(LanguageAlone, WritesWholeNumbers) {
    const Ran ran =
        RunAlone(u"def texts(numbers):\n    out = []\n    for n in numbers:\n        out.append(str(n))\n"
                 u"    return out\n"
                 u"texts([0, -5, 10, -99, 100, 123456789012345, -999999999999999, 7.0, -0.0, 2.5, 1000000 * "
                 u"1000000000])");
    EXPECT_EQ(ran.errorKey, "");
    EXPECT_EQ(
        ran.result,
        u"['0','-5','10','-99','100','123456789012345','-999999999999999','7','0','2.5','1000000000000000']");
}

TEST(LanguageAlone, ChainsTwoComparisonsOfNumbers) {
    const Ran ran = RunAlone(u"def between(x):\n    return 0 <= x < 3, 3 > x == 1, 1 < x > 0\n"
                             u"[between(-1), between(1), between(2.5), between(True)]");
    EXPECT_EQ(ran.errorKey, "");
    EXPECT_EQ(ran.result, u"[(False,False,False),(True,True,False),(True,False,True),(True,True,False)]");
}

// A membership test or comparison takes the test of its result that follows in the same step, and the jump
// of an `and` or `or` that it decides; at any pace the values and the charges are those of one by one.
TEST(LanguageAlone, TestsMembershipAtAnyPace) {
    const std::u16string program =
        u"def sift(items, seen, table):\n    out = []\n    for x in items:\n"
        u"        if x not in seen and x in table or x == 9:\n            out.append(x)\n"
        u"        both = x in seen and x != 2\n        either = (x, 1) in table or x not in [2, 3]\n"
        u"        out.append((both, either))\n    n = 0\n    while n not in seen:\n        n = n + 1\n"
        u"    return out, n\n"
        u"sift([1, 2, 'a', 9, (1, 2), 4], {2, 'a', 4}, {1: 0, 'a': 1, (4, 1): 2, (1, 2): 3})";
    ExpectTheSameAtAnyPace(
        program,
        u"([1,(False,True),(False,False),(True,True),9,(False,True),(1,2),(False,True),(True,True)],2)");
}

// Sets tell small whole numbers by a bit each and other numbers by their hash: at the edges of those small
// numbers, for fractions, for -0.0 and True, tests of `in` and `not in` joined by `and` under an if, and adds
// and removes of a key that is moved or worked out, give what one by one gives, with the same charge.
TEST(LanguageAlone, TellsNumbersInSetsAtAnyPace) {
    const std::u16string program =
        u"def edges(keys):\n    s = set()\n    out = []\n    for k in keys:\n"
        u"        if k not in s and k + 1 not in s and k - 1 not in s:\n            out.append(k)\n"
        u"            s.add(k)\n        if k in s and k - 2 in s:\n            s.remove(k)\n"
        u"            out.append(-k)\n        if k - 1 in s and k + 1 in s:\n            s.remove(k + 1)\n"
        u"            out.append(k + 1)\n    s.add(-70)\n    s.remove(62)\n"
        u"    return out, len(s), 2.5 in s, -0.0 in s, -70 in s, 62 in s\n"
        u"edges([-66, -65, -64, -63, 62, 63, 64, 65, 66, 0.5, 1.5, -0.0, 2, True, 3, -1, 1.0, 5, 7, 6, 9, "
        u"11, 10])";
    ExpectTheSameAtAnyPace(
        program, u"([-66,-64,64,-63,62,64,-64,65,0.5,0,2,-2,3,5,-5,7,9,-9,11],9,False,True,True,False)");
}

// A sum or difference of two variables that a test of membership takes as its key runs with the test: for
// small whole numbers in sets and dicts under `and` and `or`, keys past them, fractions and truths, lists and
// words, the values and the charges are those of a drone that takes the general way.
TEST(LanguageAlone, TestsCalculatedKeysAtAnyPace) {
    const std::u16string program =
        u"def keys(rows, cols, seen, marks):\n    out = []\n    for r in rows:\n        for c in cols:\n"
        u"            if r + c not in seen and r - c in marks and c != 3:\n                out.append((r, "
        u"c))\n"
        u"                seen.add(r + c)\n            if r - c in seen or r + c in marks:\n"
        u"                out.append(r - c)\n    return out, len(seen)\n"
        u"def words(firsts, lasts, seen):\n    out = []\n    for a in firsts:\n        for b in lasts:\n"
        u"            out.append(a + b in seen)\n    return out\n"
        u"[keys([0, 1, 2, 60, 63], [0, 1, 2, 3, 5], {1, 64}, {0: 1, -1: 2, 58: 0, 61: 3, 1: 0}),\n"
        u"    keys([1.5, 2, True], [0.5, 1, -64], {2, 3, -62}, [1, 2.5, 0.5, 66]),\n"
        u"    words(['a', 'b'], ['c', 'd'], {'ac', 'bd'})]";
    ExpectTheSameAtAnyPaceAndStepped(program,
                                     u"[([(0,0),0,-1,1,(1,1),0,(1,2),2,1,(2,2),0,59,(60,2),62,(63,2),"
                                     u"(63,5)],9),([(1.5,1),0.5,1.5,(True,0.5)],5),[True,False,False,"
                                     u"True]]");
}

// A loop over a range whose body opens with an if of the element of a list at the loop's number goes past
// false elements in one step: with truths, other values, indices from the end, a tuple and walks longer than
// a turn's rounds, the values and the charges are those of a drone that takes the general way.
TEST(LanguageAlone, WalksPastFalseElementsAtAnyPace) {
    const std::u16string program =
        u"def marks(flags, start, end):\n    out = []\n    for i in range(start, end):\n        if "
        u"flags[i]:\n"
        u"            out.append(i)\n            flags[i] = False\n    return out, i\n"
        u"def seen(flags, end):\n    out = []\n    for i in range(end):\n        if flags[i]:\n"
        u"            out.append(i)\n    return out\n"
        u"def build(n, every):\n    flags = []\n    for k in range(n):\n        flags.append(k % every == "
        u"0)\n"
        u"    return flags\n"
        u"f = build(300, 7)\nf[10] = 0\nf[11] = None\nf[12] = [1]\nf[13] = 2\n"
        u"[marks(f, 0, 300), marks(f, 0, 300), marks(build(12, 5), -7, 3), seen((False, True, False, False, "
        u"True), "
        u"5), seen(build(2500, 1200), 2500)]";
    ExpectTheSameAtAnyPaceAndStepped(
        program,
        u"[([0,7,12,13,14,21,28,35,42,49,56,63,70,77,84,91,98,105,112,119,126,133,140,147,154,161,168,175,"
        u"182,189,196,203,210,217,224,231,238,245,252,259,266,273,280,287,294],299),([],299),([-7,-2,0],2),"
        u"[1,4],[0,1200,2400]]");
}

// A global that arithmetic or a comparison between bounds reads next is loaded in their step; a charge of an
// `and` that an if or a while tests is taken with the test. At any pace the values and the charges are those
// of one by one, whatever the global holds, and whole numbers divide as any others would.
TEST(LanguageAlone, CalculatesWithGlobalsAtAnyPace) {
    const std::u16string program =
        u"SIZE = 5\ndef wrap(values):\n    out = []\n    for v in values:\n        if v and v % SIZE:\n"
        u"            out.append(v % SIZE)\n        out.append(0 <= v - 1 < SIZE)\n    return out\n"
        u"def rest(pairs):\n    out = []\n    for a, b in pairs:\n        out.append((a % b, a // b))\n"
        u"    return out\nBIG = 4503599627370496\nfirst = wrap([-6, 0, 3, 4.5, 12, True])\nSIZE = 2.5\n"
        u"[first, wrap([-6, 3, 4.5]), rest([(-7, 3), (7, -3), (7.5, 2), (-0.5, 2), (BIG - 1, 7), (BIG, 7),\n"
        u"    (-BIG + 1, 4), (-BIG, 4), (True, 2), (5, True), (-0.0, 5)])]";
    ExpectTheSameAtAnyPace(program,
                           u"[[4,False,False,3,True,4.5,True,2,False,1,True],[1.5,False,0.5,True,2,False],"
                           u"[(2,-3),(-2,-3),(1.5,3),(1.5,-1),(1,643371375338642),(2,643371375338642),"
                           u"(1,-1125899906842620),(0,-1125899906842620),(1,0),(0,5),(0,0)]]");
    ExpectTheSameAtAnyPace(
        u"def down(flags):\n    n = len(flags) - 1\n    while n and flags[n]:\n        n -= 1\n"
        u"    return n\n[down([True, False, True, True]), down([True, True]), down([1, 0, 2])]",
        u"[1,0,1]");
    EXPECT_EQ(RunAlone(u"SIZE = 'a'\ndef wrap(v):\n    return v % SIZE\nwrap(3)").errorKey,
              "error_bad_bin_operator");
    EXPECT_EQ(RunAlone(u"def late(v):\n    return 0 <= v < LATER\nlate(3)").errorKey,
              "error_name_not_defined");
    EXPECT_EQ(RunAlone(u"def late(v):\n    return v // LATER\nlate(3)").errorKey, "error_name_not_defined");
}

// The first `and` of `a and b and c` that an if tests, or the first `or` of such a chain, decides the chain
// and takes the if's way in one step: with truths, numbers, None and lists in every place, in chains of four,
// in a while's first test and beside a chain that mixes the two, at any pace the values and the charges are
// those of a drone that takes the general way.
TEST(LanguageAlone, DecidesChainsOfAndsAndOrsAtAnyPace) {
    const std::u16string program =
        u"def chains(values):\n    out = []\n    for a in values:\n        for b in values:\n"
        u"            for c in values:\n                n = 0\n"
        u"                if a and b and c:\n                    n += 1\n"
        u"                if a or b or c:\n                    n += 2\n"
        u"                if a and b and c and a:\n                    n += 4\n"
        u"                else:\n                    n += 8\n"
        u"                if c or b or a or c:\n                    n += 16\n"
        u"                if a and b or c:\n                    n += 32\n"
        u"                while a and b and n < 200:\n                    n += 64\n"
        u"                out.append(n)\n    return out\n"
        u"chains([True, False, 0, 2.5, None, [], [0]])";
    const Ran stepped = RunAlone(program, 1000, true);
    ASSERT_EQ(stepped.errorKey, "");
    ExpectTheSameAtAnyPace(program, stepped.result);
    EXPECT_EQ(RunAlone(program, 1000).ops, stepped.ops);
}

// A constant that is no object goes into a list without a count of references; any other store, and one
// that fails, is as before.
TEST(LanguageAlone, StoresConstantsIntoListsAtAnyPace) {
    ExpectTheSameAtAnyPace(
        u"def mark(items):\n    for i in range(len(items)):\n        if i % 2:\n            items[i] = "
        u"False\n"
        u"        items[-1] = None\n        items[0] = 2.5\n    return items\ntable = {}\ntable[3] = True\n"
        u"[mark([1, 2, 3, 4, 5]), mark([[1], [2]]), table]",
        u"[[2.5,False,3,False,None],[2.5,None],{3:True}]");
    EXPECT_EQ(RunAlone(u"items = [1]\nitems[5] = 0").errorKey, "error_index_out_of_bounds");
    EXPECT_EQ(RunAlone(u"items = [1]\nitems[-2] = None").errorKey, "error_index_out_of_bounds");
    EXPECT_EQ(RunAlone(u"t = (1, 2)\nt[0] = 5").errorKey, "error_index_on_tuple");
}

// `d[k] op= n` looks for the entry once when it holds a number; at any pace the values and charges are those
// of one by one, and entries of other values, other containers and missing keys take their own ways.
TEST(LanguageAlone, AugmentsDictEntriesAtAnyPace) {
    const std::u16string program =
        u"def tally(items):\n    d = {'ab': 0, (1, 2): 1, 0: 5, 's': 'a', 'l': [], 'b': True}\n    xs = [1]\n"
        u"    for x in items:\n        w = 'a' + 'b'\n        k = (1, x - x + 2)\n        d[w] += x\n"
        u"        d[k] -= x\n        d[-0.0] *= 2\n        d['s'] += 'b'\n        d['l'] += [x]\n"
        u"        d['b'] += 1\n        xs[0] += x\n    return d, xs\n"
        u"tally([1, 2, 3])";
    ExpectTheSameAtAnyPace(program, u"({'ab':6,(1,2):-5,0:40,'s':'abbb','l':[1,2,3],'b':4},[7])");

    EXPECT_EQ(RunAlone(u"d = {'a': 1}\nfor k in ['a', 'b']:\n    d[k] += 1").errorKey, "error_key");
    // Equal keys that are not the same value find the same entry.
    EXPECT_EQ(
        RunAlone(u"d = {(1, 2): 5, 'lettuces': 1, 'carrots': 2}\nw = 'lettu' + 'ces'\nc = 'carr' + 'ots'\n"
                 u"d[w] += 1\n(d[(True, 2)], d[(1.0, 2)], d[w], d[c], 'lettucez' in d, 'carrotz' in d)")
            .result,
        u"(5,5,2,2,False,False)");
}

// A loop over a dict or a set goes on with the handler for tables; a table that changes inside the loop fails
// it as ever.
TEST(LanguageAlone, WalksDictsAndSetsAtAnyPace) {
    const std::u16string program =
        u"def walk(d, s):\n    out = []\n    for k in d:\n        out.append(k)\n    d.pop(2)\n    d[5] = 0\n"
        u"    for k in d:\n        for e in s:\n            out.append((k, e))\n    return out\n"
        u"walk({1: 0, 2: 0, 'a': 0}, {(1, 2), 3})";
    ExpectTheSameAtAnyPace(program, u"[1,2,'a',(1,(1,2)),(1,3),(5,(1,2)),(5,3),('a',(1,2)),('a',3)]");

    EXPECT_EQ(RunAlone(u"d = {1: 0}\nfor k in d:\n    d[k + 1] = 0").errorKey,
              "error_collection_changed_size_during_iteration");
}

TEST(LanguageAlone, FinishesALongOperationThatNobodyStops) {
    const Ran ran = RunAlone(u"big = list(range(100000))\nlen(str(set(big[1:])))");
    EXPECT_EQ(ran.errorKey, "");
    EXPECT_EQ(ran.result, u"588889");
}

// A call whose arguments are only moved into place runs at once, and still does all that its instructions
// would do one by one: when its callee changes kind, at any pace, and when it passes a function first.
TEST(LanguageAlone, CallsWithMovedArgumentsAtAnyPace) {
    const std::u16string program =
        u"def pick(a, b):\n    return a\ndef twice(g, x):\n    return g(g(x))\n"
        u"def depth(n):\n    if n == 0:\n        return 0\n    m = n - 1\n    return depth(m) + 1\n"
        u"def rounds(n):\n    out = []\n    f = pick\n    for i in range(n):\n        j = -i\n"
        u"        if i == 2:\n            f = max\n        if i == 3:\n            f = out.append\n"
        u"        if i == 4:\n            f = pick\n        if i == 3:\n            f(i)\n"
        u"        else:\n            out.append(f(i, j))\n    return out\n"
        u"def sizes():\n    out = []\n    for s in [[1, 2], 'abc', (4,), {5: 6}]:\n        "
        u"out.append(len(s))\n    return out\n"
        u"def main():\n    k, x = abs, -3\n    return twice(k, x), rounds(6), depth(300), sizes()\n"
        u"first = main()\npick = min\n(first, rounds(3))";
    ExpectTheSameAtAnyPace(program, u"((3,[0,1,2,3,4,5],300,[2,3,1,1]),[0,-1,2])");

    EXPECT_TRUE(NotesHigherOrderCall(
        u"def pick(a, b):\n    return a\ndef main():\n    for k in [1, abs]:\n        pick(k, k)\nmain()"));
}

// A call of a function of the program whose arguments are computed trusts what its preparation found of the
// callee, and still charges and fails as the general way does, which a drone stepped line by line takes: for
// a callee named by a name that is not bound unconditionally, one that changes kind at the call site, one
// that keeps its own scope, one that needs more room, and one that takes other arguments.
TEST(LanguageAlone, CallsFunctionsOfComputedArgumentsAtAnyPace) {
    const std::u16string program =
        u"def fib(n):\n    if n < 2:\n        return n\n    return fib(n - 1) + fib(n - 2)\n"
        u"def outer(k):\n    def inner(x):\n        return x + k\n    return inner(k * 2)\n"
        u"def pick(a, b):\n    return a\n"
        u"def depth(n):\n    if n == 0:\n        return 0\n    return depth(n - 1) + 1\n"
        u"def main():\n    g = fib\n    out = [fib(8), g(3 + 1), outer(2), depth(300)]\n"
        u"    for i in range(4):\n        if i == 2:\n            g = abs\n        out.append(g(i - 5))\n"
        u"    return out\n"
        u"if True:\n    later = pick\nfirst = main()\n(first, later(1 + 1, 0))";
    ExpectTheSameAtAnyPaceAndStepped(program, u"([21,3,6,300,-5,-4,3,2],2)");

    EXPECT_EQ(RunAlone(u"def f(a):\n    return a\nf(1 + 1, 2)").errorKey, "error_wrong_number_args");
    // Each call starts the function's other variables anew.
    EXPECT_EQ(
        RunAlone(u"def f(x):\n    if x:\n        y = 1\n    return y\nfor i in [1, 1, 1, 0]:\n    f(i + 0)")
            .errorKey,
        "error_use_before_assign");

    // The site has called with computed arguments before it passes a function.
    EXPECT_TRUE(NotesHigherOrderCall(u"def pick(a, b):\n    return a\ndef main():\n    n = 0\n"
                                     u"    for k in [1, 2, abs]:\n        pick(n + 1, k)\nmain()"));
}

// A global call site that has found a function of the program still calls whatever the name holds later: a
// builtin, a bound method, or a value that is no function at all.
TEST(LanguageAlone, CallsWhatAGlobalHoldsAfterAFunctionOfTheProgram) {
    const std::u16string program =
        u"def step(x):\n    return x + 1\n"
        u"def apply(n):\n    out = []\n    for i in range(n):\n        out.append(h(i * 2))\n    return out\n"
        u"seen = []\nh = step\na = apply(3)\nh = str\nb = apply(2)\nh = seen.append\nc = apply(2)\n"
        u"h = step\n(a, b, c, seen, apply(1))";
    ExpectTheSameAtAnyPace(program, u"([1,3,5],['0','2'],[None,None],[0,2],[1])");
    EXPECT_EQ(RunAlone(program, 1000, true).result, u"([1,3,5],['0','2'],[None,None],[0,2],[1])");

    EXPECT_EQ(
        RunAlone(u"def f(x):\n    return x\ndef g():\n    return h(1 + 1)\nh = f\ng()\nh = 5\ng()").errorKey,
        "error_not_a_function");
}

// `len` and `abs` of a computed argument run at once at their call sites, and still call what the name holds
// as the call begins: a function of the program bound to it, even one bound while the argument is computed.
TEST(LanguageAlone, CallsLenAndAbsOfComputedArgumentsAtAnyPace) {
    const std::u16string program =
        u"def pick(a, b):\n    return a\ndef twice(x):\n    return x * 2\n"
        u"def sizes():\n    out = []\n    for s in [[1, 2], 'abc', (4,), {5: 6}, {7}, 'x' + 'yz']:\n"
        u"        out.append(len(pick(s, 0)))\n    return out\n"
        u"def dists(k):\n    out = []\n    for i in range(k):\n"
        u"        out.append(abs(i - 2) + abs(-i * 0.5))\n    return out\n"
        u"def rebind():\n    global abs\n    abs = twice\n    return -4\n"
        u"first = (sizes(), dists(4), abs(rebind()), dists(3))\nlen = pick\n(first, len(1, 2))";
    ExpectTheSameAtAnyPace(program, u"(([2,3,1,1,1,3],[2,1.5,1,2.5],4,[-4,-3,-2]),1)");

    EXPECT_EQ(RunAlone(u"def f(s):\n    return abs(s + 'b')\nf('a')").errorKey, "error_wrong_args");
    EXPECT_EQ(RunAlone(u"def f(x):\n    return len(x + 1)\nf(2)").errorKey, "error_wrong_args");
}

// A breakpoint on an argument's line stops every call, though the rest of the call runs at once.
TEST(LanguageAlone, StopsAtABreakpointOnAMovedArgument) {
    const Stopped stopped = RunWithBreakpoint(
        u"def pick(a, b):\n    return a\ndef run():\n    total = 0\n    for i in range(4):\n"
        u"        total += pick(\n            i, total)\n    return total\nrun()",
        u"            i,");
    EXPECT_EQ(stopped.stops, 4);
    EXPECT_EQ(stopped.result, u"6");
}

// Passes the cuts of slices of `pace` operations, but for every seventh, and notes where it was asked.
class SomeCuts final : public ISliceCuts {
public:
    static constexpr double PACE = 60;

    std::optional<double> PassCut(ProgramState& state) override {
        asked.push_back({state.OpCount, target});
        if (asked.size() % 7 == 0)
            return std::nullopt;
        return target = state.OpCount + PACE;
    }

    double target = PACE;
    std::vector<std::pair<double, double>> asked; // each count, with the target that it was to pass
};

// A turn goes on past a cut only once its count has passed the target, also where it went on past the last
// one from inside the handlers and then ran out of rounds; it computes, charges and fails as in slices of
// their own.
TEST(LanguageAlone, GoesOnPastTheCutsOfSlicesOnlyWhereTheyLie) {
    const std::u16string rounds = u"def f():\n    return\ntotal = 0\nfor i in range(120):\n"
                                  u"    for j in range(i % 40):\n        total += j * 0.5\n"
                                  u"    for j in range(1500):\n        f()\n";
    for (const std::u16string& program : {rounds + u"total", rounds + u"total / 0"}) {
        const Ran alone = RunAlone(program, SomeCuts::PACE);
        BareWorld world;
        Heap heap;
        Machine machine(world, heap, nullptr);
        ProgramState state(0, 1, 0);
        machine.StartProgram(state, Parser::Parse(program));
        SomeCuts cuts;
        while (state.currentSideEffect == SideEffect::None && !state.executionStack.hasEnded) {
            if (state.OpCount > cuts.target)
                cuts.target = state.OpCount + SomeCuts::PACE;
            machine.tracer.Refresh();
            machine.PerformExecutionStep(state, cuts.target, true, &cuts);
        }

        EXPECT_GT(cuts.asked.size(), 20);
        for (const auto& [count, target] : cuts.asked)
            EXPECT_GT(count, target);
        EXPECT_EQ(state.currentExecuteException ? state.currentExecuteException->key : "", alone.errorKey);
        EXPECT_EQ(machine.lastResult.IsUnassigned() ? u"" : CodeUtilities::ToShortString(machine.lastResult),
                  alone.result);
        EXPECT_EQ(state.OpCount, alone.ops);
    }
}

// A call of a function passed as an argument that has run at once since its site was last traced still stops
// at a breakpoint set on its argument's line later, on every call after.
TEST(LanguageAlone, StopsAtABreakpointSetOnTheArgumentOfACallThatRanAtOnce) {
    const std::u16string source =
        u"def double(v):\n    return v * 2\ndef total(key, n):\n    t = 0\n    for i in range(n):\n"
        u"        t += key(\n            i)\n    return t\ntotal(double, 40)";
    const Stopped stopped = RunWithBreakpoint(source, u"            i)", 60);
    // The first turn has made some of the calls.
    EXPECT_GT(stopped.stops, 20);
    EXPECT_LT(stopped.stops, 40);
    EXPECT_EQ(stopped.result, u"1560");
}

} // namespace
} // namespace qeld
