#pragma once

#include "editor/find/searchable_page.h"
#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"
#include "workspace/window/window_content.h"

#include <deque>
#include <functional>
#include <optional>

namespace qeld {

namespace engine {
class Label;
}

class ColoredButton;
class ExampleStage;
class MarkdownText;
class PageScroller;
class Window;

// The content of a documentation window: one page at a time (see page_source.h), and the way back through
// those shown before it.
class DocsWindow : public engine::Widget,
                   public IDocsWindowContent,
                   public IFullscreenWindowContent,
                   public ISearchablePage {
public:
    static constexpr std::size_t MAX_HISTORY_SIZE = 64;
    // The link target that opens the research screen.
    static constexpr std::string_view TECH_TREE_LINK = "tech_tree";

    struct Parts {
        PageScroller& scrollView;
        ColoredButton& homeButton;
        ColoredButton& backButton;
        // Shown while the window is folded, so that its header says which page it holds: the share of the
        // header's row that the name takes, and the name itself, which reads over the page's buttons.
        engine::Object& nameShare;
        engine::Label& title;
    };

    // The workspace's template for these windows.
    static Window& Build(engine::Node container, ExampleStage& stage);
    // A themed page that scrolls, below a window's header; the workspace hands it the wheel.
    static PageScroller& AddPageView(engine::Node body);
    DocsWindow(const Parts& parts, ExampleStage& stage) : parts(parts), stage(stage) {}

    // Visits a page; the open one is only shown anew. A page that the platform hides gives the home page.
    void LoadDoc(std::string_view doc) override;
    void GotoHome();
    void GoBack();
    void LinkCalled(std::string_view link);

    std::string OpenDoc() const override { return openDoc; }
    // Null before the first page.
    MarkdownText* OpenMarkdownText() const;

    void Scroll(float amount) override;
    int UpdateSearch(std::u16string_view searchTerm, int occurrenceIndex) override;

    // While set, the page keeps its content left of the screen x that this answers (none: the whole width),
    // so that something standing over the window's right side hides none of it.
    void KeepContentLeftOf(std::function<std::optional<float>()> screenX) {
        contentLeftOf = std::move(screenX);
    }

    bool ExitFullscreenOnClose() const override { return false; }
    float FullscreenViewportWidth() const override;
    void OnBeforeEnterFullscreen() override { CaptureNormalizedScroll(); }
    void OnFullscreenRectChanged() override { RebuildAndRestoreScroll(); }
    void OnExitFullscreenEarly() override { CaptureNormalizedScroll(); }
    void OnExitFullscreenLate() override { RebuildAndRestoreScroll(); }

protected:
    void OnCreated() override;
    void OnEnable() override { mayBeOutdated = page.Get() != nullptr; }
    void Update() override;

private:
    void KeepLinesReadable();
    struct Visit {
        std::string doc;
        float place;
    };

    void DisplayDoc(std::string doc);
    void Reload();
    void UpdateButtons();
    void CaptureNormalizedScroll();
    void RebuildAndRestoreScroll();

    Parts parts;
    ExampleStage& stage;

    std::string openDoc;
    engine::Ref<MarkdownText> page;
    // What research let the page say when it was shown. Windows are hidden while the research screen is
    // open, so this is checked whenever the window comes back.
    std::u16string shownMarkup;
    bool mayBeOutdated = false;
    // The latest is at the back.
    std::deque<Visit> history;
    float savedPlace = 1;
    std::function<std::optional<float>()> contentLeftOf;
};

} // namespace qeld
