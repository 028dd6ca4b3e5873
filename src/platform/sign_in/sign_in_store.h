#pragma once

#include "engine/base/event.h"
#include "engine/scene/task.h"
#include "platform/sign_in/store_answer.h"

#include <memory>

namespace qeld {

// One sign-in call as the store sees it: whether anybody still waits for it.
class ISignInAttempt {
public:
    virtual ~ISignInAttempt() = default;
    // A store shows an interactive screen only while this is true.
    virtual bool IsAwaited() const = 0;
};

// The platform's own sign-in. Its tasks must not need the store once it is destroyed.
class ISignInStore {
public:
    virtual ~ISignInStore() = default;

    // Who the store says is signed in now.
    virtual StoreReading Read() = 0;
    virtual engine::Task<StoreAnswer> SignInAsync(std::shared_ptr<const ISignInAttempt> attempt) = 0;

    // Raised by a store that learns of a change on its own; some never raise it.
    engine::Event<const StoreAnswer&> Reported;
};

} // namespace qeld
