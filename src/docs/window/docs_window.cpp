#include "docs/window/docs_window.h"

#include "content/catalogue/resource_manager.h"
#include "core/options/option_holder.h"
#include "docs/example/example_stage.h"
#include "docs/markdown/inline_markup.h"
#include "docs/markdown/markdown_text.h"
#include "docs/window/external_links.h"
#include "docs/window/page_scroller.h"
#include "docs/window/page_source.h"
#include "editor/find/search_box.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/linear_layout.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/colored_button.h"
#include "ui/widgets/templates.h"
#include "workspace/window/window.h"
#include "workspace/window/window_face.h"
#include "workspace/window/window_frame.h"
#include "workspace/workspace.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr engine::Vec2 MIN_SIZE{320, 200};
constexpr engine::Vec2 FIRST_SIZE{600, 640};
constexpr engine::Edges PAGE_PADDING{.left = 20, .bottom = 28, .right = 20 + style::SCROLLBAR, .top = 16};
// About 80 characters of body text: a wider page, as a fullscreen one on a PC, keeps its lines to this
// width and centres them.
constexpr float READABLE_MEASURE = 40 * MarkdownText::BODY_FONT_SIZE;
// Units of the page for a wheel amount of 1.
constexpr float WHEEL_STEP = -500;
// As a code window's name.
constexpr engine::TextFormat TITLE_LOOK{.size = 22, .bold = true, .richText = false};
constexpr float TITLE_INSET = 8;

// Shown while the window is folded, ending with an ellipsis where the header cuts it. It reads across the
// whole title bar, over the page's buttons, which a folded page has no use for. The row keeps them, and a
// share for the name, so that a folded page measures as wide as when it was open (see
// Window::LeastHeaderWidth). Its insets give way to the name before the name is cut (see FitFoldedTitle).
engine::Label& AddFoldedTitle(engine::Node titleBar, engine::Node share) {
    share.Min(engine::X, 0).Preferred(engine::X, 0).Flexible(engine::X).Height(style::WINDOW_BUTTON.height);
    const engine::Node node = titleBar.Child("Title").IgnoreLayout().Stretch().Clip();
    engine::Label& title = AddPlainLabel(node.Child("Text").Stretch(), TITLE_LOOK);
    title.SetWrap(false);
    title.SetEllipsis(true);
    title.SetMargins(engine::Edges::Symmetric(TITLE_INSET, 0));
    title.SetAlignment(engine::TextAlignment::Left);
    share.GetObject().SetActive(false);
    node.GetObject().SetActive(false);
    return title;
}

// A header that a placement narrows below its least width, as a turn to a narrower screen does, can leave the
// name too little room for a letter beside the ellipsis. The insets, where the header's own padding and
// spacing already keep the name off the frame and the buttons, then shrink evenly as far as lets the whole
// name, or more of it, fit.
void FitFoldedTitle(engine::Label& title) {
    const float room = title.GetRect().LocalRect().Width();
    const float name = title.PreferredWidth() - title.Margins().Total().x;
    const float inset = std::clamp((room - name) / 2, 0.0f, TITLE_INSET);
    title.SetMargins(engine::Edges::Symmetric(inset, 0));
}

// Folded, the page's buttons give their room to its name: they neither show nor take a tap.
void FoldAwayPageButtons(const DocsWindow::Parts& parts, bool folded) {
    for (ColoredButton* button : {&parts.homeButton, &parts.backButton}) {
        auto* group = button->Owner().Get<engine::CanvasGroup>();
        if (!group)
            group = &button->Owner().Add<engine::CanvasGroup>();
        group->SetAlpha(folded ? 0 : 1);
        group->SetInteractable(!folded);
        group->blocksRays = !folded;
    }
    parts.title.Owner().Parent()->SetActive(folded);
    parts.nameShare.SetActive(folded);
}

} // namespace

PageScroller& DocsWindow::AddPageView(engine::Node body) {
    AddPanel(body, [](const ColorTheme& theme) { return theme.docs.background; }, style::CORNER - WINDOW_RIM);
    auto& view = body.Child("Scroll View").Stretch().AddScrollView<PageScroller>(false, true);
    // The workspace hands the wheel on.
    view.wheelSensitivity = 0;
    AddThemedScrollbar(view, engine::Y);
    engine::Node(*view.Content())
        .Column({.padding = PAGE_PADDING, .expandWidth = true})
        .FitContent(engine::Fit::None, engine::Fit::Preferred);
    return view;
}

Window& DocsWindow::Build(engine::Node container, ExampleStage& stage) {
    const WindowFrame frame = BuildWindowFrame(container, {.minSize = MIN_SIZE});
    Window& window = frame.window;
    window.playerSetSize = WindowFace::Spread(FIRST_SIZE);
    window.UpdateSize();
    ColoredButton& home = AddHeaderButton(frame.titleBar, "Home", Icon::Home, "button_tooltip_docs_home",
                                          [&window] { window.Content<DocsWindow>()->GotoHome(); });
    ColoredButton& back = AddHeaderButton(frame.titleBar, "Back", Icon::Back, "button_tooltip_docs_back",
                                          [&window] { window.Content<DocsWindow>()->GoBack(); });
    const engine::Node nameShare = frame.titleBar.Child("NameShare");
    const Parts parts{.scrollView = AddPageView(frame.body),
                      .homeButton = home,
                      .backButton = back,
                      .nameShare = nameShare.GetObject(),
                      .title = AddFoldedTitle(frame.titleBar, nameShare)};
    window.OnMinimizeChanged.Subscribe([parts](bool minimized) { FoldAwayPageButtons(parts, minimized); })
        .Detach();
    window.Owner().Add<DocsWindow>(parts, stage);
    return window;
}

void DocsWindow::OnCreated() {
    Keep(ThemeManager::OnThemeChanged([this](const ColorTheme&) { Reload(); }));
    Keep(OptionHolder::OnOptionChanged.Subscribe([this](std::string_view option) {
        if (option == "language")
            Reload();
    }));
}

namespace {

// `roomAtRight` is kept free beside the page's right padding.
engine::Edges ReadablePagePadding(float viewportWidth, float roomAtRight) {
    const float text = viewportWidth - roomAtRight - PAGE_PADDING.left - PAGE_PADDING.right;
    const float extra = std::max(0.0f, (text - READABLE_MEASURE) / 2);
    engine::Edges padding = PAGE_PADDING;
    padding.left += extra;
    padding.right += extra + roomAtRight;
    return padding;
}

} // namespace

void DocsWindow::KeepLinesReadable() {
    auto* column = parts.scrollView.Content()->Owner().Get<engine::VerticalLayoutGroup>();
    const engine::RectTransform& viewport = parts.scrollView.Viewport();
    const float width = viewport.Size().x;
    float room = 0;
    if (const std::optional<float> x = contentLeftOf ? contentLeftOf() : std::nullopt) {
        const engine::Rect shown = viewport.WorldRect();
        if (shown.Width() > 0)
            room = std::clamp((shown.max.x - *x) * width / shown.Width(), 0.0f, width / 2);
    }
    const engine::Edges padding = ReadablePagePadding(width, room);
    if (column && (!engine::Approximately(column->Padding().left, padding.left) ||
                   !engine::Approximately(column->Padding().right, padding.right)))
        column->SetPadding(padding);
}

void DocsWindow::Update() {
    KeepLinesReadable();
    if (parts.title.Owner().IsActiveInHierarchy())
        FitFoldedTitle(parts.title);
    if (!std::exchange(mayBeOutdated, false) ||
        ApplyInlineMarkup(PageText(openDoc, stage.workspace.sim),
                          MarkdownContext::Current(&stage.workspace.sim)) == shownMarkup)
        return;
    const float place = parts.scrollView.Place();
    Reload();
    parts.scrollView.ReturnTo(place);
}

void DocsWindow::LoadDoc(std::string_view doc) {
    if (page && doc != openDoc) {
        if (history.size() == MAX_HISTORY_SIZE)
            history.pop_front();
        history.push_back({openDoc, parts.scrollView.Place()});
    }
    DisplayDoc(std::string(doc));
}

void DocsWindow::Reload() {
    if (page)
        DisplayDoc(openDoc);
}

void DocsWindow::GotoHome() {
    LoadDoc(HOME_DOC);
}

void DocsWindow::UpdateButtons() {
    parts.homeButton.SetInteractable(openDoc != HOME_DOC);
    parts.backButton.Owner().SetActive(!history.empty());
}

void DocsWindow::GoBack() {
    if (history.empty())
        return;
    const Visit visit = std::move(history.back());
    history.pop_back();
    DisplayDoc(visit.doc);
    parts.scrollView.ReturnTo(visit.place);
}

void DocsWindow::DisplayDoc(std::string doc) {
    openDoc = ResourceManager::IsLinkHiddenOnPlatform(doc) ? std::string(HOME_DOC) : std::move(doc);
    // A save keeps the page.
    stage.workspace.NoteLayoutChanged();
    if (page)
        page->Owner().Destroy();
    parts.scrollView.JumpToTop();

    page = &MarkdownText::AddTo(engine::Node(*parts.scrollView.Content()).Child("Page"));
    page->basePath = PageFolder(openDoc);
    page->exampleStage = &stage;
    const std::u16string text = PageText(openDoc, stage.workspace.sim);
    shownMarkup = ApplyInlineMarkup(text, MarkdownContext::Current(&stage.workspace.sim));
    page->Setup(text, [this](const std::string& link) { LinkCalled(link); });
    parts.title.SetText(PageHeading(text));

    UpdateButtons();
    if (SearchBox* searchBox = SearchBox::Of(stage.workspace))
        searchBox->RefreshSearchResults();
}

void DocsWindow::LinkCalled(std::string_view link) {
    if (OpenExternalLink(link))
        return;
    if (link != TECH_TREE_LINK)
        LoadDoc(link);
    else if (IResearchScreen* research = stage.workspace.overlays.researchMenu;
             research && !research->IsOpen())
        research->OpenCloseMenu();
}

MarkdownText* DocsWindow::OpenMarkdownText() const {
    return page.Get();
}

void DocsWindow::Scroll(float amount) {
    parts.scrollView.WheelStep({0, amount * WHEEL_STEP});
}

int DocsWindow::UpdateSearch(std::u16string_view searchTerm, int occurrenceIndex) {
    return page ? page->UpdateSearch(searchTerm, occurrenceIndex) : 0;
}

float DocsWindow::FullscreenViewportWidth() const {
    return parts.scrollView.Viewport().Size().x;
}

void DocsWindow::CaptureNormalizedScroll() {
    savedPlace = parts.scrollView.Place();
    parts.scrollView.StopMovement();
}

void DocsWindow::RebuildAndRestoreScroll() {
    parts.scrollView.ReturnTo(savedPlace);
}

} // namespace qeld
