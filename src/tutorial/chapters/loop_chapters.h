// The last three chapters: buying the research "loops" in the tree, the page that explains it, and typing
// and running the first loop.
#pragma once

#include "tutorial/chapters/guided_loop.h"
#include "tutorial/script/chapter.h"

#include <string_view>

namespace qeld {

class DocsWindow;
class Workspace;

class TechTreeChapter final : public Chapter {
public:
    static const Part& TechTreeClosed();
    static const Part& TechTreeOpen();

    std::span<const Part* const> Parts() const override;
    StepSequence Play(TutorialDirector& director) override;
};

class DocsChapter final : public Chapter {
public:
    // Until the example's farm unfolds.
    static const Part& DocsPageFolded();
    static const Part& DocsPage();
    static const Part& DocsClosed();

    std::span<const Part* const> Parts() const override;
    StepSequence Play(TutorialDirector& director) override;

    // The docs window that shows `page`, else the one in fullscreen, else none.
    static DocsWindow* FindDocs(const Workspace& workspace, std::string_view page);
    // The rectangle's centre lies strictly inside the screen.
    static bool IsOnScreen(const engine::RectTransform& rect);
};

class FirstLoopChapter final : public Chapter {
public:
    static const Part& LoopOnFarm();
    static const Part& LoopDone();
    static const Part& LoopInEditor();

    std::span<const Part* const> Parts() const override;
    StepSequence Play(TutorialDirector& director) override;

    GuidedLoop& Loop() { return loop; }

private:
    GuidedLoop loop;
};

} // namespace qeld
