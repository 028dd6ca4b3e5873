#pragma once

#include "engine/base/event.h"
#include "engine/scene/task.h"
#include "platform/sign_in/sign_in_store.h"
#include "services/frame_clock.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qeld {

struct PlayerProfile {
    std::string playerId;
    std::optional<std::string> displayName;

    // A name of only blanks is none.
    static PlayerProfile Of(std::string playerId, std::string_view displayName);
    bool operator==(const PlayerProfile&) const = default;
};

enum class SignInState { Unknown, SigningIn, SignedIn, SignedOut };
enum class SignInOutcome { SignedIn, Canceled, Failed, TimedOut, NeedsSettings };
BOOST_DESCRIBE_ENUM(SignInState, Unknown, SigningIn, SignedIn, SignedOut)
BOOST_DESCRIBE_ENUM(SignInOutcome, SignedIn, Canceled, Failed, TimedOut, NeedsSettings)
std::string_view NameOf(SignInState state);
std::string_view NameOf(SignInOutcome outcome);

// The one sign-in of the player to the platform's game service, which cloud saves, achievements and the
// menus share.
//
// Callers who ask while a store call runs join it: the store is called once and all of them get its
// outcome, each after a deadline of its own counted in frames, so that a sleeping app does not use it up.
// Every change of state passes through one queue, so subscribers see changes in the order they were decided
// and never inside one another. Changes decided inside a call are applied on the next frame, after the
// caller holds its task.
//
// The state lives in shared ownership: a store answer or a frame that arrives after Dispose finds it
// disposed and does nothing. Main thread only.
class PlayerSignIn {
public:
    static constexpr float DEADLINE_SECONDS = 15;
    // A longer frame (the app slept, a long load) counts as this much.
    static constexpr float LONGEST_COUNTED_FRAME_SECONDS = 1.0f / 3;

    PlayerSignIn(std::unique_ptr<ISignInStore> store, std::shared_ptr<IFrameClock> clock,
                 float deadlineSeconds = DEADLINE_SECONDS, std::function<double()> runningTime = {});
    ~PlayerSignIn();
    PlayerSignIn(const PlayerSignIn&) = delete;
    PlayerSignIn& operator=(const PlayerSignIn&) = delete;

    SignInState State() const;
    const std::optional<PlayerProfile>& Player() const;
    bool IsSignedIn() const { return State() == SignInState::SignedIn; }
    // The SHA-256 of the player id in lower-case hexadecimal, under which a player's data is filed.
    std::optional<std::string> PlayerKey() const;
    // The signed-in player's display name; none while nobody is signed in.
    std::optional<std::string> DisplayName() const;
    // Seconds since the current player was published; 0 without one.
    double SignedInFor() const;

    engine::Task<SignInOutcome> SignInAsync(engine::CancellationToken token = {});

    // For services, which must see a change before the game reacts.
    engine::Event<>& ChangedForServices();
    // Only when the player's id changed.
    engine::Event<const std::optional<PlayerProfile>&>& PlayerChanged();
    engine::Event<>& Changed();

    // Answers every waiter Canceled; later calls answer Canceled at once.
    void Dispose();

    struct Core;

private:
    std::shared_ptr<Core> core;
};

} // namespace qeld
