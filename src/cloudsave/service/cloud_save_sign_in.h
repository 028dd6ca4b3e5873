#pragma once

#include "engine/base/event.h"

#include <optional>
#include <string>

// What a cloud save service reads of the game's one sign-in to the platform's game service. The platform
// answers it with its own sign-in; the tool and the simulation with one they steer.
namespace qeld::cloudsave {

class ICloudSaveSignIn {
public:
    virtual ~ICloudSaveSignIn() = default;

    // The key under which the signed-in player's data is filed; none while nobody is signed in.
    virtual std::optional<std::string> PlayerKey() const = 0;
    // Seconds since the current player was published; 0 without one.
    virtual double SignedInFor() const = 0;
    // The sign-in has answered that nobody is signed in, rather than not knowing yet.
    virtual bool AnsweredSignedOut() const = 0;
    // Raised on the main thread for each change, before the game hears of it.
    virtual engine::Event<>& ChangedForServices() = 0;
};

} // namespace qeld::cloudsave
