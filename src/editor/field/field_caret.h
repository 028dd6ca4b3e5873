#pragma once

#include "engine/canvas/draw/graphic.h"

#include <algorithm>

namespace qeld {

class CodeInputField;

struct CaretStyle {
    engine::Color color{1, 1, 1, 1};
    engine::Color selectionColor{0.66f, 0.81f, 1, 0.4f};
    float width = 2;
};

// Draws a field's caret or selection behind its label.
class FieldCaret : public engine::Graphic {
public:
    // While the game's keyboard drags the caret.
    static constexpr float EMPHASIZED_WIDTH = 4;

    explicit FieldCaret(CodeInputField& field);

    const CaretStyle& Style() const { return style; }
    void SetStyle(const CaretStyle& value);
    // An emphasized caret is wide and does not blink.
    void SetEmphasized(bool value);

    // The text, the selection or the focus changed. The blink starts again.
    void Refresh();

    // In the label's space.
    engine::Rect CaretRect() const;
    // How far the caret stands out past the text's end, at its widest.
    float WidestWidth() const { return std::max(style.width, EMPHASIZED_WIDTH); }

protected:
    void FillMesh(engine::CanvasMesh& mesh) override;
    void OnVisibleRectChanged() override;
    void LateUpdate() override;

private:
    void FillSelection(engine::CanvasMesh& mesh) const;
    void FillCompositionUnderline(engine::CanvasMesh& mesh) const;

    void MatchLabelRect();

    engine::Ref<CodeInputField> field;
    CaretStyle style;
    bool emphasized = false;
    bool lit = true;
    bool moved = true;
    double blinkStart = 0;
};

} // namespace qeld
