#pragma once

#include "engine/base/event.h"
#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/edges.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/text/text_layout.h"

namespace qeld::engine {

// Rich text on a canvas (engine/text/rich_text.h lists the tags). It wraps unless told otherwise, overflows
// its rectangle rather than being cut, and lets rays through.
//
// The graphic's colour is that of untagged text, and its alpha fades all of it. The mesh has four vertices
// for each visible character, in order, unless the text has marks or underlines or is long enough for
// its hidden lines to be left out.
class Label : public Graphic, public ILayoutElement {
public:
    struct SizeRange {
        float min = 0;
        float max = 0;

        bool operator==(const SizeRange&) const = default;
    };

    explicit Label(std::u16string_view text = {}, const TextFormat& format = {},
                   TextAlignment alignment = TextAlignment::TopLeft);

    const std::u16string& Text() const { return layout.Text(); }
    void SetText(std::u16string_view value);
    Event<> textChanged;

    const TextFormat& Format() const { return format; }
    void SetFormat(const TextFormat& value);
    void SetFont(Font value);
    void SetBold(bool value);
    void SetRichText(bool value);
    void SetFontSize(float value);
    // The size in use, which with an auto-size is the one that was chosen.
    float FontSize() { return Layout().Format().size; }

    // Sets the text in the largest size of the range that fits the rectangle. Layout is asked for the room
    // that the largest would take.
    void SetAutoSize(std::optional<SizeRange> value);
    const std::optional<SizeRange>& AutoSize() const { return autoSize; }
    void SetAlignment(TextAlignment value);
    void SetWrap(bool value);
    const Edges& Margins() const { return margins; }
    void SetMargins(const Edges& value);
    // An unwrapped line of plain text that is wider than the rectangle is drawn cut after its last
    // character that leaves room for an ellipsis, which follows it; where not one character does, by its
    // first character alone, faded, or by nothing where even that does not fit. Text, layout and sizes stay
    // those of the whole text.
    void SetEllipsis(bool value);
    bool Ellipsis() const { return ellipsis; }
    // What the label draws: its text, or the part of it that the ellipsis leaves, with the ellipsis, or its
    // first character alone.
    std::u16string ShownText();

    // These include the margins.
    float PreferredWidth();
    float PreferredHeight(float width);
    float PreferredHeight() { return PreferredHeight(GetRect().Size().x); }

    // Characters, lines and hit tests in the label's local space; always up to date.
    const TextLayout& Layout();
    // For when the fonts have changed.
    void MarkTextDirty();

    LayoutSizes Sizes(Axis axis) override;

protected:
    void FillMesh(CanvasMesh& mesh) override;
    void OnVisibleRectChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TextLayout& PlacedAtSize(float size);
    // The height of one screen pixel in the label's own units.
    float LocalPixel() const;
    float LargestFittingSize(Vec2 room);
    // The layout drawn: `whole`, or the cut one where the ellipsis cuts it.
    const TextLayout& Drawn(const TextLayout& whole);

    TextLayout layout;
    // The text as the ellipsis cuts it, when it does.
    std::optional<TextLayout> cut;
    // The cut shows the first character alone, faded.
    bool cutToALoneLetter = false;
    TextFormat format;
    TextAlignment alignment;
    bool wrap = true;
    bool ellipsis = false;
    Edges margins;
    std::optional<SizeRange> autoSize;

    std::optional<Vec2> fittedTo; // The room for which `fittedSize` was chosen.
    float fittedSize = 0;
    std::optional<Rect> filledArea; // None while the mesh holds every line.
};

} // namespace qeld::engine
