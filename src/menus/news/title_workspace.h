#pragma once

#include "engine/base/event.h"
#include "menus/news/news_pages.h"
#include "workspace/workspace_base.h"

#include <optional>
#include <set>

namespace qeld {

class TitleWindow;

// The desktop title's news: it finds the pages that ship for the language, opens pinned and unseen news when
// the title shows, lists them all in an index and remembers which the player has seen.
class TitleWorkspace : public WorkspaceBase {
public:
    // Left and right of the container, where a window keeps at least this much of itself in view.
    static constexpr float KEEP_IN_VIEW = 30;

    TitleWorkspace(engine::RectTransform& container, news::Shelf shelf)
        : WorkspaceBase(container), shelf(std::move(shelf)) {}
    // Shipped pages, read through the platform.
    static news::Shelf ShippedNews();

    // The news button shows exactly while there is news.
    engine::Ref<engine::Object> openNewsButton;
    // Whether the wheel is the news windows' to take: not while a page covers them.
    std::function<bool()> takesWheel = [] { return true; };
    std::set<std::string, std::less<>> windowHistory;
    // The title's own controls in screen pixels, which a news window that opens leaves free where there is
    // room.
    std::function<std::vector<engine::Rect>()> titleControls = [] { return std::vector<engine::Rect>(); };
    engine::Event<> OnNewsChanged;

    std::string NewsPath() const;
    const std::string& NewsLanguage() const { return scan.language; }
    const std::vector<Metadata>& AllNews() const { return scan.pages; }
    // In markdown; empty for a page that is not there or whose name would leave the folder.
    std::u16string PageText(std::string_view doc) const;

    // A zero offset and size place it by its page. Another window of the name gets a numbered name.
    TitleWindow& OpenNewsWindow(std::string windowName, std::string page, engine::Vec2 offset = {},
                                engine::Vec2 size = {});
    void OpenNewsIndexWindow();
    // Pinned news not yet seen, and the newest unseen news except on a first start.
    void OpenLatestNews(bool firstTime);
    void FitWindowsIntoContainer();
    void Scroll(float amount);
    void RemoveWindow(Window& window) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FindAllNews();
    void PlaceNewWindow(Window& window, const Metadata& page);
    void MoveClearOfTheTitle(Window& window);

    news::Shelf shelf;
    news::Scan scan;
    bool scanned = false;
    engine::Subscription languageChanges;
};

} // namespace qeld
