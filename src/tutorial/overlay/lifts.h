// Raises the controls that a step names above the overlay's blocker, and puts back all that it changed
// once a control is no longer wanted.
//
// A raised control gets a drawing layer of its own, sorted above the overlay. One that is to be used also
// receives rays there, so it works although the blocker catches input; one that is only to be seen does
// not. Every frame the wanted sets are compared with what is raised, so a step only says what it wants.
#pragma once

#include "tutorial/step/step_records.h"

#include <vector>

namespace qeld {

namespace engine {
class Canvas;
class Object;
} // namespace engine

class Workspace;

class Lifts {
public:
    // What was changed on one raised element.
    struct Lifted {
        UiRef Element;
        engine::Ref<engine::Canvas> Layer;
        bool AddedLayer = false;
        bool PrevOverride = false;
        int PrevOrder = 0;
        bool PrevReceivesRays = true;
        bool Interactive = false;
    };

    Lifts(engine::Canvas& overlay, Workspace& workspace);

    // Every frame while the overlay shows.
    void Sync(const UiList& interactive, const UiList& visible, bool blockerCatchesInput);
    void ReleaseAll();

    // The elements raised now.
    const UiList& Current() const { return _current; }
    // Whether an element raised to be used is the object, holds it or lies inside it.
    bool RaisesToUse(const engine::Object& object) const;

private:
    void CollectTargets(const UiList& targets, UiList& into) const;
    void AddAlwaysInteractive();
    void AddErrorNotices();
    int LiftedAncestors(const engine::RectTransform& target) const;
    void Lift(engine::RectTransform& target, bool interactive, int liftedAncestors);
    Lifted* Find(const engine::RectTransform& target);
    static void Release(Lifted& lifted);

    engine::Canvas& _overlay;
    Workspace& _workspace;
    // Records, never keyed by address: an element that dies reads as none and is dropped on the next Sync.
    std::vector<Lifted> _lifted;
    UiList _desiredInteractive;
    UiList _desiredVisible;
    UiList _current;
};

} // namespace qeld
