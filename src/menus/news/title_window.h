#pragma once

#include "docs/markdown/metadata.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"

#include <string>

namespace qeld {

class MarkdownText;
class PageScroller;
class TitleWorkspace;
class Window;

// The content of a news window on the title screen: one news page, its title bar taken from the page.
class TitleWindow : public engine::Widget {
public:
    struct Parts {
        PageScroller& scrollView;
        engine::Label& title;
    };

    static Window& Build(engine::Node container, TitleWorkspace& workspace);
    TitleWindow(const Parts& parts, TitleWorkspace& workspace) : parts(parts), workspace(workspace) {}

    // A file of the news folder, or "index". A name that would leave the folder shows an empty page.
    void LoadPage(std::string doc);
    void Scroll(float amount);
    void LinkCalled(std::string_view link);

    const std::string& OpenPage() const { return openPage; }
    const Metadata& PageMetadata() const { return metadata; }
    MarkdownText* OpenMarkdownText() const { return page.Get(); }

protected:
    void OnCreated() override;
    void OnEnable() override;

private:
    void Reload();

    Parts parts;
    TitleWorkspace& workspace;
    std::string openPage;
    std::string openLanguage;
    Metadata metadata;
    engine::Ref<MarkdownText> page;
};

} // namespace qeld
