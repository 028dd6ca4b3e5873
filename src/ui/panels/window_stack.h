#pragma once

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/canvas/canvas_group.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qeld {

class StackedView;

// What `WindowStack` keeps for one run. It reads the newest state that lives, so a run of the game (and a
// test) makes its own. Main thread only.
class WindowStackState {
public:
    WindowStackState();
    ~WindowStackState();
    WindowStackState(const WindowStackState&) = delete;
    WindowStackState& operator=(const WindowStackState&) = delete;

    struct MenuSettings {
        bool interactable;
        bool blocksRays;
    };

    std::vector<engine::Ref<StackedView>> open;
    engine::Ref<engine::CanvasGroup> menuUi;
    std::optional<MenuSettings> hiddenMenu; // as it was before it was hidden
    std::int64_t closedAtFrame = -1;
};

// The open full-screen panels and popups, in the order they opened. A view hides those under it, unless
// it belongs to them, and while any is open the menu's own group is hidden.
class WindowStack {
public:
    static void Opened(StackedView& view);
    static void Closed(StackedView& view);

    // Whether the back key of this frame is another view's: one is open above, or one has just closed.
    static bool BackIsTakenFrom(const StackedView& view);

    // The same for a screen that lies under the whole stack.
    static bool TakesBack();

    static void SetMenuUi(engine::CanvasGroup* group);
    static void ClearMenuUi(const engine::CanvasGroup* group);

    // True while the menu's group is hidden.
    static bool OverMenuBackdrop();
    static inline engine::Event<> OverMenuBackdropChanged;
};

} // namespace qeld
