/*
 * Fits a root canvas to the screen and lets nested ones take their scale, and unless they set one,
 * their sorting order from the canvas above. A CanvasScaler works out the factor and passes it to
 * SetScaleFactor, which calls FitToScreen, which asks the scaler again. A canvas is listed in the
 * CanvasSystem from creation to destruction, but attached to its rectangle only while enabled.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/draw/canvas_batch.h"

#include <algorithm>
#include <cmath>

namespace qeld::engine {
namespace {

// Disabled canvases count too: a hidden screen keeps its size and scale.
const Canvas* CanvasAbove(const Canvas& canvas) {
    // Starts at the parent, so a canvas does not find itself, and the nearest one above wins.
    for (const RectTransform* at = canvas.GetRect().ParentRect(); at; at = at->ParentRect()) {
        if (const Canvas* found = at->Owner().Get<Canvas>())
            return found;
    }
    return nullptr;
}

} // namespace

Canvas::Canvas(std::optional<int> sortingOrder)
    : sortingOrder(sortingOrder), batch(std::make_unique<CanvasBatch>()) {}

// Defined where CanvasBatch is a complete type, which unique_ptr needs to delete it.
Canvas::~Canvas() = default;

bool Canvas::IsRoot() const {
    return !CanvasAbove(*this);
}

float Canvas::ScaleFactor() const {
    const Canvas* above = CanvasAbove(*this);
    return above ? above->ScaleFactor() : scaleFactor;
}

void Canvas::SetScaleFactor(float value) {
    // The negated test also refuses NaN. Zero must not get through, as FitToScreen divides by the
    // factor.
    if (!(value > 0) || !std::isfinite(value) || value == scaleFactor)
        return;
    scaleFactor = value;
    FitToScreen();
}

int Canvas::SortingOrder() const {
    if (sortingOrder)
        return *sortingOrder;
    // Climbs until a canvas has an order of its own; if none has, the result is 0.
    const Canvas* above = CanvasAbove(*this);
    return above ? above->SortingOrder() : 0;
}

void Canvas::SetSortingOrder(std::optional<int> value) {
    SetAndMarkAppearance(sortingOrder, value);
}

void Canvas::FitToScreen() {
    if (!IsRoot())
        return;
    const Vec2 screen = CanvasSystem::Inst()->ScreenSize();
    // A scaler that follows the screen overrides the stored factor. In constant mode it returns
    // nothing and the factor stays.
    if (const CanvasScaler* scaler = Owner().Get<CanvasScaler>())
        scaleFactor = scaler->ScaleFor(screen).value_or(scaleFactor);

    RectTransform& rect = GetRect();
    rect.SetLocalScale(Vec3(scaleFactor));
    // Puts the pivot where it belongs on the screen: a pivot of one half on 1920 by 1080 lies at
    // (960, 540).
    rect.SetAnchoredPosition(screen * rect.Pivot());
    // Size times scale must cover the screen, so at a factor of 2 a screen of 1920 by 1080 gives
    // 960 by 540 units.
    rect.SetSize(screen / scaleFactor);
}

void Canvas::OnCreated() {
    CanvasSystem::Inst()->canvases.push_back(this);
    NoteRaysChanged();
    FitToScreen();
}

void Canvas::OnDestroy() {
    CanvasSystem::Inst()->Forget(*this);
}

void Canvas::OnEnable() {
    Attach(GetRect().attached.canvas, this);
}

void Canvas::OnDisable() {
    Detach(GetRect().attached.canvas, this);
}

void CanvasScaler::SetConstantScale(float factor) {
    // Set before the factor is passed on: in another mode FitToScreen would replace it with the
    // scaler's own.
    mode = Mode::Constant;
    if (Canvas* canvas = Owner().Get<Canvas>())
        canvas->SetScaleFactor(factor);
}

void CanvasScaler::SetMatchReference(Vec2 resolution, float match) {
    mode = Mode::Match;
    matchHeight = match;
    // Comes last, as it computes the scale at once from the mode and the match set above.
    SetReferenceResolution(resolution);
}

void CanvasScaler::SetExpandReference(Vec2 resolution) {
    mode = Mode::Expand;
    SetReferenceResolution(resolution);
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    reference = resolution;
    Canvas* canvas = Owner().Get<Canvas>();
    const std::optional<float> factor = ScaleFor(CanvasSystem::Inst()->ScreenSize());
    // Without a canvas or a usable factor, only the settings are kept.
    if (canvas && factor)
        canvas->SetScaleFactor(*factor);
}

std::optional<float> CanvasScaler::ScaleFor(Vec2 screenSize) const {
    // The comparison is negated so that NaN in the reference also yields no factor, as zero does.
    if (mode == Mode::Constant || !(reference.x > 0 && reference.y > 0))
        return std::nullopt;
    // Twice the reference width at the same height gives (2, 1). Expand takes 1, so that the whole
    // reference fits; a match of 0 takes 2, of 1 takes 1, and of one half about 1.41.
    const Vec2 ratio = screenSize / reference;
    if (mode == Mode::Expand)
        return std::min(ratio.x, ratio.y);
    // Blended in the logarithm, so that twice as wide and half as high cancel at a match of one half.
    return std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), matchHeight));
}

} // namespace qeld::engine
