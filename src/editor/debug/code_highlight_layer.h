#pragma once

#include "engine/canvas/draw/graphic.h"

namespace qeld {

// The boxes behind one code view's text that show what is running. It shares the text's space, so it scrolls,
// zooms and is covered as the text is.
class CodeHighlightLayer : public engine::Graphic {
public:
    CodeHighlightLayer() { rayTarget = false; }

    struct Box {
        engine::Rect rect;
        engine::Color32 color;
    };

    void Clear();
    void Add(const engine::Rect& rect, const engine::Color& color);
    std::span<const Box> Boxes() const { return boxes; }

protected:
    void FillMesh(engine::CanvasMesh& mesh) override;

private:
    std::vector<Box> boxes;
};

} // namespace qeld
