// Gathers, every frame, the rectangles that the speech bubble must not cover, in the bubble's area.
#pragma once

#include "tutorial/step/step_records.h"

#include <optional>
#include <vector>

namespace qeld {

class CodeWindow;
class StepState;
class Workspace;

class Obstacles {
public:
    // `liftedNow` answers the elements that the overlay raised this frame.
    Obstacles(const StepState& step, Workspace& workspace, std::function<const UiList&()> liftedNow);

    // Sorted by top edge, highest first.
    const std::vector<engine::Rect>& InTheWay() const { return _inTheWay; }
    // Looked-at and kept-clear targets.
    const std::vector<engine::Rect>& Looked() const { return _looked; }

    void CollectInTheWay(const engine::RectTransform& space, const engine::Rect& area);
    void CollectLooked(const engine::RectTransform& space);
    // The lowest bottom edge of the fullscreen window's header controls over that column, else the top of
    // the space.
    float HeaderBottom(const engine::RectTransform& space, float xMin, float xMax);
    // The coloured buttons and the file name of the code window shown fullscreen.
    const std::vector<engine::Rect>& WindowControls(const engine::RectTransform& space);
    // The line that the player types on in the fullscreen code window.
    std::optional<engine::Rect> TypedLine(const engine::RectTransform& space) const;

    // Tall panels, such as a whole window, are never obstacles: only what is lower than 40 % of the area.
    void AddInTheWay(const engine::RectTransform* t, const engine::RectTransform& space,
                     const engine::Rect& area);
    void AddInTheWay(const UiList& targets, const engine::RectTransform& space, const engine::Rect& area);
    // The code of a window, with room for a new line under it, at any size.
    void AddCodeRect(const CodeWindow& cw, const engine::RectTransform& space);
    void AddLooked(const UiList& targets, const engine::RectTransform& space);

    // Whether an obstacle is tall enough to be left out.
    static bool TooTall(const engine::Rect& r, const engine::Rect& area) {
        return r.Height() >= 0.4f * area.Height();
    }

private:
    const StepState& _step;
    Workspace& _workspace;
    std::function<const UiList&()> _liftedNow;
    std::vector<engine::Rect> _inTheWay;
    std::vector<engine::Rect> _looked;
    std::vector<engine::Rect> _controls;
    UiList _scratch;
};

} // namespace qeld
