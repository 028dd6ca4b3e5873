/*
 * Builds the mesh of a field's caret, selection and composition underline in the label's space.
 * Refresh marks a change and restarts the blink; LateUpdate then scrolls the caret into view,
 * lines this rectangle up with the label and flips the blink. FillMesh draws from that state, the
 * selection taking the place of caret and underline.
 */
#include "editor/field/field_caret.h"

#include "editor/field/code_input_field.h"
#include "editor/field/field_scroller.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"

#include <cmath>

namespace qeld {

using namespace engine;

namespace {

// One blink lasts about 1.18 seconds, and the caret is lit for the first half of it.
constexpr double BLINKS_PER_SECOND = 0.85;
// Of the line's height.
constexpr float SELECTED_LINE_FEED_WIDTH = 0.3f;
constexpr float UNDERLINE_THICKNESS = 0.05f;

} // namespace

FieldCaret::FieldCaret(CodeInputField& field) : field(&field) {
    rayTarget = false;
}

void FieldCaret::SetStyle(const CaretStyle& value) {
    style = value;
    MarkMeshDirty();
}

void FieldCaret::SetEmphasized(bool value) {
    emphasized = value;
    Refresh();
}

void FieldCaret::Refresh() {
    blinkStart = Time::UnscaledNow();
    lit = true;
    moved = true;
    MarkMeshDirty();
}

Rect FieldCaret::CaretRect() const {
    const CharacterInfo at = field->TextComponent().Layout().Character(field->CaretPosition());
    return {at.Cell().min, {at.origin + (emphasized ? EMPHASIZED_WIDTH : style.width), at.ascender}};
}

void FieldCaret::LateUpdate() {
    // However many changes a frame brings, the scrolling is done once. The flag is cleared first,
    // so a Refresh during the scrolling counts for the next frame.
    if (std::exchange(moved, false)) {
        field->Scroller().KeepCaretInViewport();
        if (field->IsFocused())
            Input::Inst()->SetCompositionPosition(GetRect().ToWorld(CaretRect().min));
    }
    if (!field->ShowsSelection())
        return;
    // The mesh uses the label's coordinates, so this rectangle has to follow the label. Doing it
    // after the scrolling above takes in a label moved in this same frame.
    MatchLabelRect();
    const double phase = std::fmod((Time::UnscaledNow() - blinkStart) * BLINKS_PER_SECOND, 1);
    const bool nowLit = emphasized || phase < 0.5;
    // The exchange stands first so that `lit` keeps up with the phase even while a selection hides
    // the caret. The mesh is rebuilt when the phase flips, not each frame.
    if (std::exchange(lit, nowLit) != nowLit && !field->HasSelection() && !field->options.readOnly)
        MarkMeshDirty();
}

void FieldCaret::MatchLabelRect() {
    const RectTransform& text = field->TextComponent().GetRect();
    GetRect().SetAnchors(text.AnchorMin(), text.AnchorMax());
    GetRect().SetPivot(text.Pivot());
    GetRect().SetSizeDelta(text.SizeDelta());
    GetRect().SetAnchoredPosition(text.AnchoredPosition());
}

void FieldCaret::FillMesh(CanvasMesh& mesh) {
    if (field->HasVisibleSelection())
        return FillSelection(mesh);
    if (!field->IsFocused() || field->options.readOnly)
        return;
    FillCompositionUnderline(mesh);
    if (lit)
        mesh.AddQuad(CaretRect(), style.color.ToColor32());
}

void FieldCaret::FillSelection(CanvasMesh& mesh) const {
    const TextLayout& layout = field->TextComponent().Layout();
    const TextSpan range = field->SelectionCharRange();
    // With y up, the view's top gives the first line and its bottom the last, so selected lines
    // out of view get no quads.
    const int firstLine =
        std::max(layout.Character(range.start).lineNumber, layout.NearestLine(VisibleRect().max.y));
    const int lastLine =
        std::min(layout.Character(range.End() - 1).lineNumber, layout.NearestLine(VisibleRect().min.y));
    for (int index = firstLine; index <= lastLine; ++index) {
        const LineInfo line = layout.Line(index);
        const float left = layout.Character(std::max(range.start, line.firstCharacter)).origin;
        const CharacterInfo last = layout.Character(std::min(range.End() - 1, line.lastCharacter));
        // A selected line feed shows as a strip, so an empty line inside the selection is still
        // visible.
        const float right =
            last.xAdvance + (last.character == U'\n' ? line.Height() * SELECTED_LINE_FEED_WIDTH : 0);
        mesh.AddQuad({{left, line.descender}, {right, line.ascender}}, style.selectionColor.ToColor32());
    }
}

void FieldCaret::FillCompositionUnderline(CanvasMesh& mesh) const {
    const TextSpan composition = field->IMECompositionRange();
    if (composition.IsEmpty())
        return;
    Label& label = field->TextComponent();
    // The underline runs from the composition's start to the caret, along the caret's bottom edge.
    const float left = label.Layout().Character(label.Layout().CharacterFromSource(composition.start)).origin;
    const Rect caret = CaretRect();
    mesh.AddQuad({{left, caret.min.y}, caret.min + Vec2(0, caret.Height() * UNDERLINE_THICKNESS)},
                 label.GetColor().ToColor32());
}

// The selection's quads are cut to the visible lines, so they must be rebuilt here; the caret's do
// not depend on the view.
void FieldCaret::OnVisibleRectChanged() {
    if (field->HasVisibleSelection())
        MarkMeshDirty();
}

} // namespace qeld
