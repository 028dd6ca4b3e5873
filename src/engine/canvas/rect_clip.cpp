/*
 * Enters the clip in its rectangle while enabled and takes it out on disabling; the setters go
 * through SetAndMarkAppearance.
 */
#include "engine/canvas/rect_clip.h"

namespace qeld::engine {

void RectClip::SetPadding(const Edges& value) {
    SetAndMarkAppearance(padding, value);
}

void RectClip::SetSoftness(Vec2 value) {
    SetAndMarkAppearance(softness, value);
}

void RectClip::OnEnable() {
    Attach(GetRect().attached.clip, this);
}

void RectClip::OnDisable() {
    Detach(GetRect().attached.clip, this);
}

} // namespace qeld::engine
