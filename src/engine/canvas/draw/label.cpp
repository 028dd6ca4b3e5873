/*
 * Turns laid-out text into quads, one for each glyph or band. Layout sets the text at the given or
 * the fitted size, Drawn may swap in a copy cut with an ellipsis, and FillMesh writes the result
 * into the mesh. One `layout` serves both drawing and measuring, and PlacedAtSize sets it up anew
 * for each use. Setters that can change the size of the text go through MarkTextDirty; those for
 * alignment and ellipsis mark the mesh alone.
 */
#include "engine/canvas/draw/label.h"

#include "engine/canvas/layout/layout.h"

namespace qeld::engine {
namespace {

// Shorter texts are meshed whole, so scrolling them refills nothing.
constexpr int MAX_LINES_FILLED_WHOLE = 48;
// Of the visible height, filled above and below it as well.
constexpr float OVERSCAN = 0.25f;
constexpr size_t CORNERS = 4;
constexpr float AUTO_SIZE_PRECISION = 0.25f;
constexpr float FIT_TOLERANCE = 0.01f;
constexpr std::u16string_view ELLIPSIS = u"\u2026";
// Of a first letter drawn alone where no letter fits beside the ellipsis: it reads as the start of a name
// that goes on.
constexpr float LONE_LETTER_ALPHA = 0.45f;

} // namespace

Label::Label(std::u16string_view text, const TextFormat& format, TextAlignment alignment)
    : format(format), alignment(alignment) {
    rayTarget = false;
    layout.SetText(text);
}

void Label::SetText(std::u16string_view value) {
    if (!layout.SetText(value))
        return;
    MarkTextDirty();
    textChanged.Raise();
}

void Label::SetFormat(const TextFormat& value) {
    if (std::exchange(format, value) != value)
        MarkTextDirty();
}

void Label::SetFont(Font value) {
    SetFormat({value, format.size, format.bold, format.richText});
}

void Label::SetFontSize(float value) {
    SetFormat({format.font, value, format.bold, format.richText});
}

void Label::SetBold(bool value) {
    SetFormat({format.font, format.size, value, format.richText});
}

void Label::SetRichText(bool value) {
    SetFormat({format.font, format.size, format.bold, value});
}

void Label::SetAutoSize(std::optional<SizeRange> value) {
    if (std::exchange(autoSize, value) != value)
        MarkTextDirty();
}

void Label::SetAlignment(TextAlignment value) {
    if (std::exchange(alignment, value) != value)
        MarkMeshDirty();
}

void Label::SetWrap(bool value) {
    if (std::exchange(wrap, value) != value)
        MarkTextDirty();
}

void Label::SetMargins(const Edges& value) {
    if (std::exchange(margins, value) != value)
        MarkTextDirty();
}

void Label::SetEllipsis(bool value) {
    if (std::exchange(ellipsis, value) != value)
        MarkMeshDirty();
}

std::u16string Label::ShownText() {
    return Drawn(Layout()).Text();
}

// The result refers to `whole` or to `cut`, and the next call resets `cut`, so it must be used
// before calling again.
const TextLayout& Label::Drawn(const TextLayout& whole) {
    cut.reset();
    cutToALoneLetter = false;
    const Rect box = margins.Shrink(GetRect().LocalRect());
    if (!ellipsis || wrap || whole.LineCount() != 1 || whole.Format().richText ||
        whole.RenderedSize().x <= box.Width() + FIT_TOLERANCE)
        return whole;
    cut.emplace();
    cut->SetFormat(whole.Format());
    cut->SetText(ELLIPSIS);
    const float room = box.Width() - cut->PreferredWidth();
    const float left = whole.Line(0).left;
    int end = 0;
    for (int index = 0; index < whole.CharacterCount(); ++index) {
        const CharacterInfo character = whole.Character(index);
        // With a box of 100 and an ellipsis of 12 the room is 88: a character ending at 87 stays,
        // one ending at 93 ends the loop.
        if (character.xAdvance - left > room + FIT_TOLERANCE)
            break;
        // Counted in UTF-16 units of the text, since one character may take more than one.
        end = character.index + character.stringLength;
    }
    std::u16string shown = whole.Text().substr(0, end);
    // The ellipsis follows the last letter, not a gap.
    while (!shown.empty() && (shown.back() == u' ' || shown.back() == u'\t'))
        shown.pop_back();
    if (!shown.empty()) {
        shown += ELLIPSIS;
    } else if (whole.CharacterCount() > 0 &&
               whole.Character(0).xAdvance - left <= box.Width() + FIT_TOLERANCE) {
        // An ellipsis with no letter before it names nothing: the first letter, faded, stands for the text.
        const CharacterInfo first = whole.Character(0);
        shown = whole.Text().substr(0, first.index + first.stringLength);
        cutToALoneLetter = true;
    }
    cut->SetText(shown);
    cut->SetBox(box, alignment, false);
    return *cut;
}

// Drops the fitted size as well, which depends on more than the room it is remembered by.
void Label::MarkTextDirty() {
    fittedTo.reset();
    MarkMeshDirty();
    MarkLayoutDirty(GetRect());
}

// The reference is to the shared `layout`, so the next measuring at another size changes what it
// shows. Get it from Layout again after PreferredWidth or PreferredHeight.
TextLayout& Label::PlacedAtSize(float size) {
    layout.SetFormat({format.font, size, format.bold, format.richText});
    layout.SetBox(margins.Shrink(GetRect().LocalRect()), alignment, wrap);
    return layout;
}

// Halves the range until it is no wider than the precision: 10 to 30 takes seven halvings after
// the test of 30. `low` has either passed the test or is still the minimum, which is returned even
// if it does not fit. The search relies on smaller sizes fitting wherever a larger one does.
float Label::LargestFittingSize(Vec2 room) {
    const auto fits = [&](float size) {
        const Vec2 needed = PlacedAtSize(size).RenderedSize();
        return needed.x <= room.x + FIT_TOLERANCE && needed.y <= room.y + FIT_TOLERANCE;
    };
    auto [low, high] = *autoSize;
    if (fits(high))
        return high;
    while (high - low > AUTO_SIZE_PRECISION) {
        const float middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

const TextLayout& Label::Layout() {
    if (!autoSize)
        return PlacedAtSize(format.size);
    const Rect box = margins.Shrink(GetRect().LocalRect());
    if (const Vec2 room = box.Size(); fittedTo != room) {
        fittedSize = LargestFittingSize(room);
        fittedTo = room;
    }
    return PlacedAtSize(fittedSize);
}

float Label::PreferredWidth() {
    return PlacedAtSize(autoSize ? autoSize->max : format.size).PreferredWidth() + margins.Total().x;
}

// `width` includes the margins, so they come off before the text is measured, and their height is
// added after.
float Label::PreferredHeight(float width) {
    const Vec2 border = margins.Total();
    return PlacedAtSize(autoSize ? autoSize->max : format.size).PreferredHeight(width - border.x) + border.y;
}

LayoutSizes Label::Sizes(Axis axis) {
    return {.min = 0, .preferred = axis == X ? PreferredWidth() : PreferredHeight()};
}

void Label::FillMesh(CanvasMesh& mesh) {
    const TextLayout& text = Drawn(Layout());
    filledArea.reset();
    if (text.LineCount() > MAX_LINES_FILLED_WHOLE) {
        const Rect& visible = VisibleRect();
        // Negative edges grow the area: a visible height of 400 is filled 100 further above and
        // below, 600 in all.
        filledArea = Edges::Symmetric(0, -OVERSCAN * visible.Height()).Shrink(visible);
    }

    std::vector<GlyphQuad> quads;
    // The mesh keeps the room of the last filling, which is the best guess of this one's.
    quads.reserve(mesh.vertices.capacity() / CORNERS);
    text.AppendQuads(quads, cutToALoneLetter ? Color{1, 1, 1, LONE_LETTER_ALPHA} : Color::WHITE, filledArea);
    const float pixel = LocalPixel();
    // The pointer runs through the room just made, so nothing may be added to the mesh inside the
    // loop.
    CanvasVertex* corner = mesh.AddQuads(quads.size()).data();
    for (const GlyphQuad& quad : quads) {
        const Paint paint = quad.character < 0 ? Paint::Solid : Paint::Glyph;
        const Color32 color = quad.color.ToColor32();
        auto [min, max] = quad.rect;
        // A band thinner than a pixel, such as an underline in a window drawn small, covers no pixel's
        // centre on some rows and vanishes there; it is drawn a pixel thick.
        if (paint == Paint::Solid && max.y - min.y < pixel) {
            // A band 0.5 high with a pixel of 2 grows by 0.75 on each side and keeps its middle.
            const float grow = (pixel - (max.y - min.y)) / 2;
            min.y -= grow;
            max.y += grow;
        }
        const auto [uvMin, uvMax] = quad.uv;
        *corner++ = {min, uvMin, color, paint, quad.tagged};
        *corner++ = {{min.x, max.y}, {uvMin.x, uvMax.y}, color, paint, quad.tagged};
        *corner++ = {max, uvMax, color, paint, quad.tagged};
        *corner++ = {{max.x, min.y}, {uvMax.x, uvMin.y}, color, paint, quad.tagged};
    }
}

// A label 40 units high that covers 20 in the world gives 2. Without a height on either side it
// falls back to 1 rather than divide by zero.
float Label::LocalPixel() const {
    const float local = GetRect().Size().y;
    const float world = GetRect().WorldRect().Height();
    return local > 0 && world > 0 ? local / world : 1;
}

// Scrolling inside the filled area refills nothing; only leaving it above or below does. Without a
// filled area every line is in the mesh already.
void Label::OnVisibleRectChanged() {
    const Rect& visible = VisibleRect();
    if (filledArea && (visible.min.y < filledArea->min.y || visible.max.y > filledArea->max.y))
        MarkMeshDirty();
}

void Label::OnEnable() {
    Graphic::OnEnable();

    MarkTextDirty();
}

void Label::OnDisable() {
    Graphic::OnDisable();

    MarkLayoutDirty(GetRect());
}

} // namespace qeld::engine
