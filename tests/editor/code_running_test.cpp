/*
 * Runs programs in real code windows and checks what the editor shows meanwhile: flashing words,
 * breakpoints, lit lines and button icons. Execution advances apart from the checks, so the tests
 * wait for a condition before they look. A seeded random test then mixes edits, runs, renames and
 * closes, and the last test exercises the queue behind the flashes without any window.
 */
#include "editor/debug/blink_queue.h"
#include "editor/debug/break_point_panel.h"
#include "editor/debug/code_highlight_layer.h"
#include "editor/editor_game.h"

#include <random>

namespace qeld {
namespace {

// Whether a highlight covers the whole of a line.
bool LineIsLit(const CodeWindow& window, int number) {
    const engine::LineInfo line = window.CodeInput().TextComponent().Layout().Line(number);
    // One box must hold both ends of the line, so a flash on a single word in it does not count.
    return std::ranges::any_of(window.View().Highlights().Boxes(), [&](const CodeHighlightLayer::Box& box) {
        return box.rect.Contains({line.left, line.baseline}) &&
               box.rect.Contains({line.right, line.baseline});
    });
}

TEST_F(TabletEditor, ARunFlashesItsWordsUntilTypingStopsIt) {
    CodeWindow& window = Open("main", "while True:\n\tif can_harvest():\n\t\tharvest()\n\tmove(North)");
    Run(window);
    WaitUntil([&] { return !window.View().Highlights().Boxes().empty(); });
    SaveScreenshot("editor_running_tablet");
    EXPECT_EQ(window.controls.ExecuteIcon(), Icon::Stop);
    EXPECT_EQ(window.controls.StepByStepIcon(), Icon::Pause);

    Tap(PointOfCharacter(window.CodeInput(), 0));
    // The simulation has to stop at once, while the window and its highlights get a second to
    // follow.
    Type("#");
    EXPECT_FALSE(MainSim::Inst()->IsExecuting());
    Wait(1);
    EXPECT_FALSE(window.IsExecuting());
    EXPECT_TRUE(window.View().Highlights().Boxes().empty());
}

TEST_F(TabletEditor, ABreakpointStopsInAnImportedFileAndShowsThePendingCall) {
    CodeWindow& tools = Open("tools", "def f():\n\ta = 1\n\tb = 2", {0.06f, 0.4f});
    CodeWindow& main = Open("main", "import tools\ntools.f()\nquick_print(3)");
    const BreakPointPanel& gutter = *tools.Owner().GetInChildren<BreakPointPanel>();
    Tap(Vec2(gutter.GetRect().WorldRect().Center().x, PointOfCharacter(tools.CodeInput(), 10).y));
    // Editing within the line keeps its breakpoint.
    Edit(tools, "def f():\n\ta = 12‸\n\tb = 2");
    EXPECT_EQ(gutter.BreakpointLines(), std::vector{1});

    tools.HostWindow()->SetMinimized(true);
    Run(main);
    // Two lines are lit at the stop: the one with the breakpoint in tools, and the call in main
    // that waits for it.
    WaitUntil([&] { return LineIsLit(tools, 1) && LineIsLit(main, 1); });
    Wait(0.5f);
    SaveScreenshot("editor_stepping_tablet");
    // Stopping there has brought the minimized window back.
    EXPECT_FALSE(tools.IsMinimized());
    EXPECT_EQ(tools.controls.State(), RunState::Stepping);

    Tap(*tools.controls.stepByStepButton);
    WaitUntil([&] { return LineIsLit(tools, 2) && !LineIsLit(tools, 1); });
    // Resuming from the tools window lets main go on to its print.
    Run(tools);
    WaitUntil([&] { return Output().starts_with("3"); });

    Edit(tools, "\n‸");
    EXPECT_TRUE(gutter.BreakpointLines().empty());
}

// Mostly for the sanitizers.
using EditorThreads = TabletEditor;
TEST_F(EditorThreads, SurviveEditsRunsRenamesAndClosesWhileFilesImportEachOther) {
    // An endless loop over imports, a star import that can close a circle, a syntax error, and a
    // program that fails at run time.
    constexpr std::string_view PROGRAMS[] = {"import a\nimport b\nimport c\nwhile True:\n\tb.f()",
                                             "from c import *\ndef f():\n\tharvest()\nf()",
                                             "def f(:", "import a\n[][1]"};
    // A fixed seed repeats the same sequence of actions on each run; the timing between threads
    // may still differ.
    std::mt19937 random(3);
    for (int step = 0; step < 200; ++step) {
        const std::string name(1, static_cast<char>('a' + random() % 3));
        const std::string_view program = PROGRAMS[random() % std::size(PROGRAMS)];
        // Looked up afresh in each step, because an earlier one may have closed or renamed the
        // window.
        Window* window = workspace->GetOpenWindow(name);
        CodeWindow& code = window ? *window->Content<CodeWindow>() : Open(name, program);
        switch (random() % 7) {
        case 0: code.ApplyExternalCode(engine::ToUtf16(program)); break;
        case 1: code.CodeInput().InsertString(u"f"); break;
        case 2: code.Rename(std::string(1, static_cast<char>('a' + random() % 3))); break;
        case 3: code.HostWindow()->Close(); break;
        case 4: code.PressStepByStepButton(); break;
        // Takes both 5 and 6, so running and stopping comes up twice as often as any other action.
        default: code.PressExecuteOrStop();
        }
        Step();
    }
    // Closing and renaming must leave neither a file without a window nor a window without a file.
    EXPECT_EQ(MainSim::Inst()->codeFiles->All().size(), workspace->ContentsOf<CodeWindow>().size());
}

TEST(BlinkQueue, AFullQueueDropsNodesUntilFlashesHaveFaded) {
    std::u16string code;
    // One statement more than the queue holds.
    for (std::size_t line = 0; line <= BlinkQueue::MAX_PENDING; ++line)
        code += u"pass\n";
    // `program` has to stay alive, since `statements` refers into its syntax tree.
    const auto program = std::make_shared<CodeFile>("main", code)->Parse();
    const std::vector<NodePtr>& statements = program->syntaxTree->slots;
    BlinkQueue queue;
    for (const NodePtr& statement : statements)
        queue.EnqueueBlink(statement->Share());
    // The newest node is the last one that fitted; the one after it was dropped.
    EXPECT_EQ(queue.CurrentNode().get(), statements[BlinkQueue::MAX_PENDING - 1].get());

    std::vector<BlinkQueue::Flash> flashes;
    // A whole blink time lets the waiting flashes fade, which makes room for the statement refused
    // before.
    queue.Advance(BlinkQueue::BLINK_TIME, flashes);
    EXPECT_EQ(flashes.size(), BlinkQueue::MAX_PENDING);
    queue.EnqueueBlink(statements.back()->Share());
    EXPECT_EQ(queue.CurrentNode().get(), statements.back().get());
}

} // namespace
} // namespace qeld
