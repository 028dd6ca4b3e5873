// What the windows drawn in front leave covered after a turn, counted so that two drawing orders can be
// weighed: the title bars with no grab on the screen, and the chains with a code window's run buttons under a
// window.
//
// A count is taken of the whole workspace as it is drawn now, so the way to weigh a change is to take one
// before it, make it, and take another. That costs a pass over every chain for each weighing, which the
// drawing order pays gladly: it weighs only the few chains that a turn brought in.
#pragma once

#include <vector>

namespace qeld {

class Window;
class Workspace;

struct Covered {
    std::vector<const Window*> withoutAGrab;
    std::vector<const Window*> runButtonsUnder;

    explicit Covered(const Workspace& workspace);

    // Fewer run buttons under a window, and no title bar or run buttons newly covered for that.
    bool LessThan(const Covered& before) const;

    // Fewer title bars without a grab, and no title bar or run buttons newly covered for that.
    bool FewerGrablessThan(const Covered& before) const;

    // No title bar or run buttons newly covered.
    bool NoMoreThan(const Covered& before) const;

    // No run buttons newly covered.
    bool NoMoreRunButtonsUnder(const Covered& before) const;

private:
    bool Within(const Covered& before) const;
};

} // namespace qeld
