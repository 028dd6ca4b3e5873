#pragma once

#include "engine/canvas/draw/graphic.h"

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
    explicit FieldCaret(CodeInputField& field);

    const CaretStyle& Style() const { return style; }
    void SetStyle(const CaretStyle& value);
    // An emphasized caret is wide and does not blink.
    void SetEmphasized(bool value);

    // The text, the selection or the focus changed. The blink starts again.
    void Refresh();

    // In the label's space.
    engine::Rect CaretRect() const;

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
