// A save keeps the windows' layout from one save to the next and walks the windows again only when the
// workspace has counted a change. A change that it did not count would be a window's place lost at the next
// start, so a player moves, folds, restacks, docks, scrolls and closes windows at random, and after each step
// the record that a save writes must be the one that a walk over every window makes.
#include "docs/window/docs_window.h"
#include "driver/game_test.h"
#include "editor/window/code_window.h"
#include "engine/base/files/file_system.h"
#include "saves/files/save_folders.h"
#include "saves/saver.h"
#include "saves/window_layout.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <fmt/format.h>

#include <random>

namespace qeld {
namespace {

using engine::Vec2;

enum class Change {
    Drag,
    Move,
    Fold,
    NarrowHeader,
    Restack,
    Dock,
    Undock,
    Resize,
    RaiseTheLeastHeight,
    DragTheEdge,
    Scroll,
    Fullscreen,
    TurnThePage,
    Rename,
    Edit,
    Open,
    Close,
    PanTheView,
    Nothing,
};

constexpr const char* CHANGE_NAMES[] = {"drag a title bar",
                                        "move",
                                        "fold or unfold",
                                        "narrow a folded header",
                                        "bring to the front",
                                        "dock",
                                        "undock",
                                        "resize",
                                        "raise the least height",
                                        "drag an edge",
                                        "scroll the code",
                                        "fullscreen",
                                        "turn a page",
                                        "rename",
                                        "edit the code",
                                        "open",
                                        "close",
                                        "pan the view",
                                        "nothing"};
constexpr int CHANGES = static_cast<int>(Change::Nothing) + 1;
static_assert(std::size(CHANGE_NAMES) == CHANGES);

constexpr int STEPS = 60;
constexpr std::string_view PAGES[] = {"docs/home.md", "docs/getting_started.md", "docs/output.md"};

// Whether the window is the other or somewhere in the chain docked below it, where a drop docks it onto
// nothing.
bool HangsBelow(const Window& window, const Window& other) {
    const Window* link = &window;
    while (link && link != &other)
        link = link->DockedParent();
    return link != nullptr;
}

class SavedLayout : public GameTest {
protected:
    Workspace& TheWorkspace() { return *Scene().GetInChildren<Workspace>(); }

    void Start() {
        LaunchAndPlay();
        WaitForWindowsAtRest();
        for (int window = 0; window < 4; ++window)
            TheWorkspace().AddNewWindow();
        TheWorkspace().AddNewDocsWindow("docs/home.md");
        WaitForWindowsAtRest();
    }

    Window& AnyWindow() {
        const std::vector<Window*> open = TheWorkspace().OpenWindows();
        return *open[Pick(open.size())];
    }
    CodeWindow* AnyCode() {
        const std::vector<CodeWindow*> code = TheWorkspace().ContentsOf<CodeWindow>();
        return code.empty() ? nullptr : code[Pick(code.size())];
    }
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }
    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    Vec2 Offset(float reach) { return {Between(-reach, reach), Between(-reach, reach)}; }

    void Make(Change change) {
        Workspace& workspace = TheWorkspace();
        Window& window = AnyWindow();
        switch (change) {
        case Change::Drag:
            if (!window.IsFullscreen() && CanReach(window.Owner()))
                Drag(window.HeaderWorldRect().Center(), Offset(150));
            break;
        case Change::Move:
            window.GetRect().SetAnchoredPosition(window.GetRect().AnchoredPosition() + Offset(200));
            break;
        case Change::Fold: window.ToggleMinimize(); break;
        case Change::NarrowHeader:
            if (window.IsMinimized()) {
                window.minimizedSize.x *= 0.8f;
                window.UpdateSize();
            }
            break;
        case Change::Restack: window.MoveToFront(); break;
        case Change::Dock: {
            // As a drop does: the dragged chain came loose when the drag began.
            Window& onto = AnyWindow();
            if (!window.IsFullscreen() && !onto.IsFullscreen() && !HangsBelow(onto, window)) {
                window.Undock();
                window.DockOnto(&onto);
            }
            break;
        }
        case Change::Undock: window.Undock(); break;
        case Change::Resize:
            window.playerSetSize = window.minSize + Vec2(Between(0, 300), Between(0, 300));
            window.UpdateSize();
            break;
        case Change::RaiseTheLeastHeight: window.RaiseMinHeight(window.minSize.y + Between(1, 100)); break;
        case Change::DragTheEdge:
            window.BeginResize();
            if (std::bernoulli_distribution(0.5)(random))
                window.ApplyResize(Offset(80), {true, true});
            window.EndResize();
            break;
        case Change::Scroll:
            if (CodeWindow* code = AnyCode())
                code->View().SetScrollOffset(Between(0, 400));
            break;
        case Change::Fullscreen: window.ToggleFullscreen(); break;
        case Change::TurnThePage:
            if (auto* docs = window.Content<DocsWindow>())
                docs->LoadDoc(PAGES[Pick(std::size(PAGES))]);
            break;
        case Change::Rename:
            if (CodeWindow* code = AnyCode())
                code->Rename(workspace.GenerateFileName("renamed"));
            break;
        case Change::Edit:
            if (CodeWindow* code = AnyCode())
                code->ApplyExternalCode(code->Text() + u"harvest()\n");
            break;
        case Change::Open:
            std::bernoulli_distribution(0.7)(random) ? (void)workspace.AddNewWindow()
                                                     : (void)workspace.AddNewDocsWindow("docs/output.md");
            break;
        case Change::Close:
            if (workspace.OpenWindowCount() > 2)
                window.Close();
            break;
        case Change::PanTheView: {
            const Vec2 middle = ScreenSize() / 2.0f;
            workspace.view.Pan(middle, middle + Offset(100));
            break;
        }
        case Change::Nothing: break;
        }
    }

    // What a save writes: the same record as one with the lists of a walk over every window as they stand,
    // and the code of every window as it stands.
    void ExpectTheWalksRecord(std::string_view when) {
        ASSERT_TRUE(Saver::Inst()->Save()) << when;
        ASSERT_TRUE(Saver::Inst()->WaitForWrites()) << when;
        const std::string written = engine::FileSystem::ReadText(GetPathOfSaveFile("Save0"));
        SaveGame walked = SaveGame::Read(written);
        RecordWindows(TheWorkspace()).CopyInto(walked);
        ASSERT_EQ(written, walked.ToJson()) << when;
        ASSERT_EQ(CodeIn(GetPathOfSaveDirectory("Save0")), CodeOf(TheWorkspace())) << when;
    }

    std::mt19937 random;
};

TEST_F(SavedLayout, FollowsEveryChangeToTheWindows) {
    Start();
    ExpectTheWalksRecord("after the start");
    for (const unsigned seed : {1u, 2u, 3u}) {
        random.seed(seed);
        for (int step = 0; step < STEPS; ++step) {
            const auto change = static_cast<Change>(Pick(CHANGES));
            Make(change);
            Step(2);
            ExpectTheWalksRecord(fmt::format("seed {} step {}: {}", seed, step, CHANGE_NAMES[int(change)]));
            if (HasFatalFailure())
                return;
        }
    }
}

} // namespace
} // namespace qeld
