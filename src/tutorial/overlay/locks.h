// Makes the controls that a step lists non-interactable while they are listed, and gives each back the
// state it had before.
#pragma once

#include "tutorial/step/step_records.h"

#include <vector>

namespace qeld {

class Locks {
public:
    // Every frame while the overlay shows. A locked control that other code turns back on is turned off
    // again in the next frame.
    void Sync(const UiList& lockedTargets);
    void ReleaseAll();

    // A ColoredButton answers for itself, any other Selectable by its flag; anything else is never
    // interactable and is left alone.
    static bool IsInteractable(const engine::RectTransform& control);
    static void SetInteractable(engine::RectTransform& control, bool interactable);

    size_t Count() const { return _locks.size(); }

private:
    struct Lock {
        UiRef Control;
        bool WasInteractable = false;
    };

    std::vector<Lock> _locks;
    UiList _desiredLocks;
};

} // namespace qeld
