/*
 * Stores what a LayoutElement asks for and marks the layout on changes. The setters go through
 * SetAndMarkLayout; enabling and disabling mark too, because SizesOf counts enabled elements only,
 * so either can change what the object asks for.
 */
#include "engine/canvas/layout/layout_element.h"

namespace qeld::engine {

void LayoutElement::SetSizes(Axis axis, LayoutSizes value) {
    SetAndMarkLayout(sizes[axis], value);
}

void LayoutElement::SetMin(Axis axis, float value) {
    SetAndMarkLayout(sizes[axis].min, value);
}

void LayoutElement::SetPreferred(Axis axis, float value) {
    SetAndMarkLayout(sizes[axis].preferred, value);
}

void LayoutElement::SetFlexible(Axis axis, float value) {
    SetAndMarkLayout(sizes[axis].flexible, value);
}

void LayoutElement::SetLayoutPriority(int value) {
    SetAndMarkLayout(priority, value);
}

void LayoutElement::SetIgnoreLayout(bool value) {
    SetAndMarkLayout(ignoreLayout, value);
}

void LayoutElement::OnEnable() {
    MarkOwnLayout();
}

void LayoutElement::OnDisable() {
    MarkOwnLayout();
}

} // namespace qeld::engine
