#pragma once

#include "engine/base/event.h"

namespace qeld {

// What the slot screen knows of a cloud sync of the slots, which holds back every change to them while it
// runs. This build syncs nothing: it never reads as syncing and never changes.
class CloudSaveBridge {
public:
    bool IsSyncing() const { return false; }

    engine::Event<> syncingChanged;
};

} // namespace qeld
