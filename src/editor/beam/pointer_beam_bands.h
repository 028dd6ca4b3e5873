// The screen regions over which a mouse or pen pointer lies on selectable text and takes the shape of the
// text cursor: one band per visible line, from its first visible character to its last, with links and
// whatever is drawn over the text cut away.
//
// The texts are the code of a window edited in fullscreen or in place, and the fields and runnable examples
// of documentation pages. Bands are screen pixels, origin bottom left. The collector keeps its scratch lists
// between frames, so that collecting every frame allocates nothing once they have grown.
#pragma once

#include "engine/base/math/math.h"
#include "ui/input/pointer_beam.h"

#include <vector>

namespace qeld::engine {
class Label;
class Object;
class RectTransform;
} // namespace qeld::engine

namespace qeld {

class CodeInputField;
class CodeWindow;
class Window;
class Workspace;

class PointerBeamBands {
public:
    void Collect(const Workspace& workspace, std::vector<engine::Rect>& bands);

    static bool CodeWindowTakesBeam(const CodeWindow& codeWindow);
    // The completion list or the find box lies over the text.
    static bool PopupOverText(const Workspace& workspace);

private:
    struct LinkSpan {
        int line = 0;
        float left = 0;
        float right = 0;
    };

    void AddWindow(const Workspace& workspace, Window& window, const engine::Rect& screen,
                   std::vector<engine::Rect>& bands);
    void AddDocs(Window& window, const engine::Rect& screen, std::vector<engine::Rect>& bands);
    // `mayLink` is false for coloured code, which has no links.
    void AddText(engine::Label& label, engine::Rect clip, std::vector<engine::Rect>& bands, bool mayLink);
    void CollectLinkSpans(engine::Label& label);
    void CutWindowsAbove(const Workspace& workspace, Window& window, std::vector<engine::Rect>& bands,
                         size_t first) const;
    void CutErrorPopups(const Workspace& workspace, Window& window, std::vector<engine::Rect>& bands,
                        size_t first);
    void CutWhatLiesOver(const Workspace& workspace, std::vector<engine::Rect>& bands, size_t first) const;
    void CutForeignAt(const Workspace& workspace, engine::Vec2 point, std::vector<engine::Rect>& bands,
                      size_t first) const;

    std::vector<CodeInputField*> docsFields;
    // The examples of a page, and then the code windows whose notices may lie over the text.
    std::vector<CodeWindow*> docsExamples;
    std::vector<LinkSpan> linkSpans;
    std::vector<PointerBeam::Character> lineCharacters;
};

} // namespace qeld
