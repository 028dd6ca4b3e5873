#include "menus/news/title_window.h"

#include "core/localization/localizer.h"
#include "docs/markdown/markdown_text.h"
#include "docs/window/docs_window.h"
#include "docs/window/external_links.h"
#include "docs/window/page_scroller.h"
#include "engine/base/files/file_system.h"
#include "engine/base/text/unicode.h"
#include "menus/news/news_pages.h"
#include "menus/news/title_workspace.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"
#include "workspace/window/window.h"
#include "workspace/window/window_frame.h"

namespace qeld {
namespace {

constexpr engine::Vec2 MIN_SIZE{260, 160};
// Units of the page for a wheel amount of 1.
constexpr float WHEEL_STEP = -500;

} // namespace

Window& TitleWindow::Build(engine::Node container, TitleWorkspace& workspace) {
    const WindowFrame frame = BuildWindowFrame(container, {.minSize = MIN_SIZE});
    Window& window = frame.window;
    // A news page is read beside the title, never instead of it.
    window.fullscreen.button->Owner().SetActive(false);
    engine::Label& title =
        AddPlainLabel(frame.titleBar.Child("Title").Min(engine::X, 0).Flexible(engine::X), style::BODY);
    title.SetWrap(false);
    title.rayTarget = false;
    const Parts parts{.scrollView = DocsWindow::AddPageView(frame.body), .title = title};
    window.Owner().Add<TitleWindow>(parts, workspace);
    return window;
}

void TitleWindow::OnCreated() {
    Keep(ThemeManager::OnThemeChanged([this](const ColorTheme&) { Reload(); }));
    Keep(workspace.OnNewsChanged.Subscribe([this] { Reload(); }));
}

void TitleWindow::OnEnable() {
    if (page && openLanguage != workspace.NewsLanguage())
        Reload();
}

void TitleWindow::Reload() {
    if (page)
        LoadPage(openPage);
}

void TitleWindow::LoadPage(std::string doc) {
    if (page)
        page->Owner().Destroy();
    parts.scrollView.JumpToTop();
    metadata.clear();
    page = &MarkdownText::AddTo(engine::Node(*parts.scrollView.Content()).Child("Page"));
    page->basePath = workspace.NewsPath();
    page->Setup(workspace.PageText(doc), [this](const std::string& link) { LinkCalled(link); }, &metadata);

    // The index is made here, not read from a page, and its bar names it like every other window's.
    const std::u16string titlebar = doc == news::INDEX_PAGE
                                        ? Localizer::Localize("latest_news")
                                        : engine::ToUtf16(news::Value(metadata, news::TITLEBAR));
    parts.title.Owner().SetActive(!titlebar.empty());
    parts.title.SetText(titlebar);
    openPage = std::move(doc);
    openLanguage = workspace.NewsLanguage();
}

void TitleWindow::Scroll(float amount) {
    parts.scrollView.WheelStep({0, amount * WHEEL_STEP});
}

// The game has no store overlay of its own, so a store's product page is a web page like any other.
void TitleWindow::LinkCalled(std::string_view link) {
    if (OpenExternalLink(link))
        return;
    const std::string name = engine::Path(link).stem().string();
    if (Window* open = workspace.GetOpenWindow(name))
        open->MoveToFront();
    else
        workspace.OpenNewsWindow(name, std::string(link));
}

} // namespace qeld
