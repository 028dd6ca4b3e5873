/*
 * Tells the enabled widgets at and below a group when its lock may have changed, and answers
 * whether a rectangle may be used by climbing from it through the groups above. Changes of alpha
 * only mark the paint.
 */
#include "engine/canvas/canvas_group.h"

namespace qeld::engine {
namespace {

void AnnounceBelow(const RectTransform& rect) {
    ForEachEnabled<Widget>(rect.Owner(), [](Widget& widget) { widget.OnGroupChanged(); });
    for (int i = 0; i < rect.ChildCount(); ++i) {
        if (const RectTransform* child = rect.ChildRect(i))
            AnnounceBelow(*child);
    }
}

} // namespace

void CanvasGroup::SetAlpha(float value) {
    SetAndMarkPaint(alpha, Clamp01(value));
}

void CanvasGroup::SetInteractable(bool value) {
    if (std::exchange(interactable, value) != value)
        AnnounceBelow(GetRect());
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    SetAndMarkAppearance(ignoreParentGroups, value);
    AnnounceBelow(GetRect());
}

void CanvasGroup::OnEnable() {
    Attach(GetRect().attached.group, this);
    // An interactable group that heeds its parents alters no answer below it, so it comes without
    // an announcement.
    if (!interactable || ignoreParentGroups)
        AnnounceBelow(GetRect());
}

void CanvasGroup::OnDisable() {
    Detach(GetRect().attached.group, this);
    if (!interactable || ignoreParentGroups)
        AnnounceBelow(GetRect());
}

bool GroupsAllowInteraction(const RectTransform& rect) {
    for (const RectTransform* at = &rect; at; at = at->ParentRect()) {
        const CanvasGroup* group = at->attached.group;
        // The nearest group that is locked or ignores its parents decides: an unlocked one that
        // ignores a locked parent gives true.
        if (group && (!group->Interactable() || group->IgnoresParentGroups()))
            return group->Interactable();
    }
    return true;
}

} // namespace qeld::engine
