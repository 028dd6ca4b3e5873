/*
 * Scans the shipped news for the current language, opens its pages in windows and decides where
 * those windows stand. The scan is the shared state: page text, the index, the news button and the
 * choice of what opens next are taken from it, and open windows reload when OnNewsChanged tells of
 * a new one. Opening goes through OpenNewsWindow, which loads the page before placing the window,
 * because the page's meta tags say where it belongs. Window names collect in windowHistory, which
 * keeps seen news from opening again.
 */
#include "menus/news/title_workspace.h"

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "engine/base/files/assets.h"
#include "engine/base/files/file_system.h"
#include "engine/base/log.h"
#include "engine/base/text/unicode.h"
#include "menus/news/title_window.h"
#include "platform/platform_handler.h"
#include "platform/platform_manager.h"
#include "ui/input/game_input.h"
#include "ui/widgets/templates.h"
#include "workspace/window/window.h"

namespace qeld {

namespace {

std::string InShippedFiles(const PlatformHandler& handler, std::string_view path) {
    return handler.StreamingAssetsPath() + "/" + std::string(path);
}

} // namespace

// Without a platform, nothing was shipped to read.
news::Shelf TitleWorkspace::ShippedNews() {
    return {.exists =
                [](const std::string& folder) {
                    // Looked up on each call instead of captured, so the shelf can be made before
                    // there is a platform handler.
                    PlatformHandler* handler = PlatformManager::Handler();
                    return handler && handler->StreamingDirectoryExists(InShippedFiles(*handler, folder));
                },
            .files =
                [](const std::string& folder) {
                    std::vector<std::string> names;
                    PlatformHandler* handler = PlatformManager::Handler();
                    if (!handler)
                        return names;
                    for (const std::string& file :
                         handler->GetFilesInStreamingDirectory(InShippedFiles(*handler, folder)))
                        names.push_back(PlatformHandler::GetStreamingFileName(file));
                    return names;
                },
            .read =
                [](const std::string& path) {
                    PlatformHandler* handler = PlatformManager::Handler();
                    return handler ? engine::ToUtf16(
                                         handler->ReadStreamingFileText(InShippedFiles(*handler, path)))
                                   : std::u16string();
                }};
}

std::string TitleWorkspace::NewsPath() const {
    // The language stays empty until the first scan, so a call before that falls back to the
    // English folder.
    if (scan.language.empty()) {
        engine::LogError("TitleWorkspace: NewsPath called before currentLanguage is initialized, using 'EN'");
        return news::Folder("EN");
    }
    return news::Folder(scan.language);
}

std::u16string TitleWorkspace::PageText(std::string_view doc) const {
    if (doc == news::INDEX_PAGE)
        return news::IndexPage(scan.pages, Localizer::Localize("latest_news"));
    // The name can come from a link or a saved layout, so one that leads out of the folder is
    // answered with empty text before the shelf is asked. The index is handled earlier because it
    // is generated, not read.
    if (!engine::StaysInside(doc))
        return {};
    // This can be the English folder although the scan's language is another, for a page which
    // that language lacks.
    const std::string folder = news::FolderOf(scan, doc);
    return shelf.exists(folder) ? shelf.read(folder + "/" + std::string(doc)) : std::u16string();
}

void TitleWorkspace::OnEnable() {
    languageChanges = OptionHolder::OnOptionChanged.Subscribe([this](std::string_view option) {
        if (option == "language")
            FindAllNews();
    });
    // The subscription lasts only while the workspace is enabled; comparing languages here catches
    // a change made in between.
    if (!scanned || scan.language != Localizer::Lang())
        FindAllNews();
}

void TitleWorkspace::OnDisable() {
    languageChanges = {};
    WorkspaceBase::OnDisable();
}

void TitleWorkspace::Update() {
    WorkspaceBase::Update();
    // takesWheel is asked only when the wheel has moved.
    if (const float detents = GameInput::ScrollDetentsY(); detents != 0 && takesWheel())
        Scroll(detents);
}

void TitleWorkspace::FindAllNews() {
    scanned = true;
    // The new scan must be in place before the event is raised, because open windows reload their
    // pages from it. Replacing it also invalidates pointers into the old pages.
    scan = news::FindAll(shelf, Localizer::Lang());
    if (openNewsButton)
        openNewsButton->SetActive(!scan.pages.empty());
    OnNewsChanged.Raise();
}

TitleWindow& TitleWorkspace::OpenNewsWindow(std::string windowName, std::string page, engine::Vec2 offset,
                                            engine::Vec2 size) {
    // A saved layout may open windows before the title first shows.
    if (!scanned)
        FindAllNews();
    if (IsWindowOpen(windowName))
        windowName = GenerateFileName(windowName);
    // Entered however the window was opened, be it by link, index or saved layout, so ToOpen
    // counts it as seen.
    windowHistory.insert(windowName);
    Window& window =
        OpenWindow([this](engine::Node container) -> Window& { return TitleWindow::Build(container, *this); },
                   windowName, offset, size);
    engine::RectTransform& rect = window.GetRect();
    TitleWindow& content = *window.Content<TitleWindow>();
    // Must come before the placing below, which reads the meta tags that this fills in.
    content.LoadPage(std::move(page));
    const Metadata& shown = content.PageMetadata();
    // A pinned page's own place wins over the offset and size passed in, so a saved position does
    // not move it.
    if (news::Value(shown, news::NEWS_TYPE) == news::TYPE_PINNED) {
        window.movable = window.resizable = window.minimizable = window.dockable = false;
        window.minimizeButton->SetActive(false);
        const news::Placement place = news::PinnedPlace(shown);
        // PinnedPlace measures from the container's bottom right corner, so the anchors go there.
        // With y upward, a top left of (-400, 300) lies 400 left of that corner and 300 above it.
        rect.SetAnchors({1, 0}, {1, 0});
        rect.SetAnchoredPosition(place.topLeft);
        window.playerSetSize = place.size;
        window.UpdateSize();
    } else if (offset == engine::Vec2(0) && size == engine::Vec2(0)) {
        // Reached only when both offset and size are zero; a window restored with either one keeps
        // its spot, even over the title's controls.
        PlaceNewWindow(window, shown);
    }
    return content;
}

void TitleWorkspace::PlaceNewWindow(Window& window, const Metadata& page) {
    const engine::Vec2 room = container.Size();
    // The place is measured from the container's top left and has to be shifted to its middle. In
    // a room of 1600 by 900, a top left of (375, -100) becomes (-425, 350).
    const news::Placement place = news::NewWindowPlace(page, room);
    // Windows stand from the container's middle.
    window.GetRect().SetAnchoredPosition(place.topLeft + engine::Vec2(-room.x, room.y) * 0.5f);
    window.playerSetSize = place.size;
    window.UpdateSize();
    MoveClearOfTheTitle(window);
}

// The place that its page asks for, unless that lies over Play, the logo or the buttons: then beside them,
// narrowed to the room there, and below the news already open.
void TitleWorkspace::MoveClearOfTheTitle(Window& window) {
    std::vector<engine::Rect> others;
    std::vector<engine::Rect> titleBars;
    for (const Window* other : OpenWindows()) {
        if (other != &window) {
            others.push_back(other->GetRect().WorldRect());
            titleBars.push_back(other->HeaderWorldRect());
        }
    }
    engine::RectTransform& rect = window.GetRect();
    const engine::Rect wanted = rect.WorldRect();
    // World size of one layout unit. A window 600 units wide that covers 900 in world space gives
    // 1.5, so a minimum width of 260 units is compared as 390. The result is divided by the same
    // factor below. A width of zero falls back to 1 instead of dividing by zero.
    const float unit = rect.Size().x > 0 ? wanted.Width() / rect.Size().x : 1;
    const std::optional<engine::Rect> clear =
        news::ClearOfTheTitle(container.WorldRect(), wanted, window.minSize * unit, style::GAP * unit,
                              titleControls(), others, titleBars);
    // With no column wide enough, or nothing in the way, the window stays where its page put it.
    if (!clear || *clear == wanted)
        return;
    window.playerSetSize = clear->Size() / unit;
    window.UpdateSize();
    // Moves by the distance between the two top left corners, which are min.x and max.y as y
    // points up. The old corner comes from the rectangle taken before the resize, and the world
    // distance is converted to the parent's units.
    rect.SetAnchoredPosition(rect.AnchoredPosition() +
                             rect.ParentRect()->ToLocalVector(engine::Vec2(clear->min.x, clear->max.y) -
                                                              engine::Vec2(wanted.min.x, wanted.max.y)));
}

void TitleWorkspace::OpenNewsIndexWindow() {
    OpenNewsWindow(std::string(news::INDEX_WINDOW), std::string(news::INDEX_PAGE));
}

void TitleWorkspace::OpenLatestNews(bool firstTime) {
    if (!scanned) {
        engine::LogError("TitleWorkspace: OpenLatestNews called before workspace was active and enabled");
        return;
    }
    // The pointers lead into scan.pages, so no scan may run during this loop. OpenNewsWindow
    // starts none, because scanned is already true here.
    for (const Metadata* page : news::ToOpen(scan.pages, windowHistory, firstTime))
        OpenNewsWindow(news::Value(*page, news::FILE_NAME), news::Value(*page, news::FILE_PATH));
}

void TitleWorkspace::RemoveWindow(Window& window) {
    WorkspaceBase::RemoveWindow(window);
    // The content is read after the base has removed the window, so that call must leave the
    // object alive.
    const TitleWindow* closed = window.Content<TitleWindow>();
    if (!closed)
        return;
    if (const Metadata* next = news::FollowUp(scan.pages, closed->PageMetadata(), closed->OpenPage()))
        OpenNewsWindow(news::Value(*next, news::FILE_NAME), news::Value(*next, news::FILE_PATH));
}

void TitleWorkspace::FitWindowsIntoContainer() {
    const engine::Rect bounds = container.WorldRect();
    const float unit = container.Size().x > 0 ? bounds.Width() / container.Size().x : 1;
    for (Window* window : OpenWindows()) {
        // Pinned windows are not movable and hang on their corner; docked ones are left to their
        // parent.
        if (!window->movable || window->DockedParent())
            continue;
        engine::RectTransform& rect = window->GetRect();
        // The margin is given in units and the rectangles in world space. A container 1600 units
        // wide that covers 2400 gives 1.5, so 30 units become 45.
        const engine::Vec2 shift = news::KeepInView(bounds, rect.WorldRect(), KEEP_IN_VIEW * unit);
        if (shift != engine::Vec2(0))
            rect.SetAnchoredPosition(rect.AnchoredPosition() + rect.ParentRect()->ToLocalVector(shift));
    }
}

void TitleWorkspace::Scroll(float amount) {
    // The wheel goes to the window under the pointer, whether or not it is in front; over empty
    // ground nothing scrolls.
    if (Window* window = GetOpenWindow(GameInput::PointerScreenPosition()))
        if (TitleWindow* content = window->Content<TitleWindow>())
            content->Scroll(amount);
}

} // namespace qeld
