/*
 * Defines the one Widget helper that needs the layout header.
 */
#include "engine/canvas/widget.h"

#include "engine/canvas/layout/layout.h"

namespace qeld::engine {

void Widget::MarkOwnLayout() {
    MarkLayoutDirty(GetRect());
}

} // namespace qeld::engine
