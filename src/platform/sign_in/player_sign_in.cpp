/*
 * Turns the store's answers and reports into one ordered queue of state changes and sign-in
 * outcomes. Hear records what the store says, Decide derives the state from it, and Enqueue and
 * Drain hand the steps out in order, so a caller gets its outcome after the change behind it.
 * Steps decided inside a public call wait for the next frame; those from a later report are
 * applied at once. The coroutines share Core and can outlive the PlayerSignIn, so they look at
 * `disposed` after a wait before they touch the store.
 */
#include "platform/sign_in/player_sign_in.h"

#include "engine/base/crypto.h"
#include "engine/base/log.h"
#include "engine/base/text/enum_name.h"
#include "engine/base/text/strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <deque>

namespace qeld {

using engine::CancellationToken;
using engine::CompletionSource;
using engine::Task;

namespace {

constexpr size_t KEY_SHOWN_IN_LOG = 8;
constexpr std::string_view LOG_PREFIX = "[Ivro.Mobile] ";

// The SHA-256 of the id as 64 lower-case hex digits, so one id gives the same key in every run.
std::string KeyOf(std::string_view playerId) {
    const auto hash =
        engine::Sha256({reinterpret_cast<const std::uint8_t*>(playerId.data()), playerId.size()});
    std::string key;
    for (const std::uint8_t byte : hash)
        key += fmt::format("{:02x}", byte);
    return key;
}

// One sign-in try and the callers that wait on it. The store gets it as ISignInAttempt, to ask
// whether anybody still waits before it opens a screen.
struct Attempt : ISignInAttempt {
    int waiters = 0;
    bool hasEnded = false;
    CompletionSource<SignInOutcome> answer;

    bool IsAwaited() const override { return waiters > 0 && !hasEnded; }
};

// Either a change, which uses state, player and cause, or an answer, which uses attempt and
// outcome.
struct PendingStep {
    SignInState state = SignInState::Unknown;
    std::optional<PlayerProfile> player;
    std::string cause;
    std::shared_ptr<Attempt> attempt; // set for an answer, null for a change
    SignInOutcome outcome = SignInOutcome::Canceled;
};

std::string_view NameOf(StoreAnswerKind kind) {
    switch (kind) {
    case StoreAnswerKind::SignedIn: return "SignedIn";
    case StoreAnswerKind::NotSignedIn: return "NotSignedIn";
    case StoreAnswerKind::Canceled: return "Canceled";
    case StoreAnswerKind::Failed: return "Failed";
    }
    return "Failed";
}

std::string Describe(std::string_view opening, const StoreAnswer& answer) {
    const std::string_view screen = answer.signInScreen == StoreSignInScreen::Shown ? ", its sign-in shown"
                                    : answer.signInScreen == StoreSignInScreen::NotShown
                                        ? ", no sign-in shown"
                                        : "";
    return fmt::format("{} {}{}{}", opening, NameOf(answer.kind), screen,
                       answer.message.empty() ? "." : ": " + answer.message);
}

} // namespace

// The sign-in's state in three layers: the known fields hold what the store last said, the decided
// ones the newest change queued, and state and player what has been applied and is visible
// outside. The decided layer runs ahead of the visible one while steps are pending.
struct PlayerSignIn::Core {
    std::unique_ptr<ISignInStore> store;
    std::shared_ptr<IFrameClock> clock;
    float deadlineSeconds = DEADLINE_SECONDS;
    std::function<double()> runningTime;
    CancellationToken lifetime;

    SignInState state = SignInState::Unknown;
    std::optional<PlayerProfile> player;
    std::optional<PlayerProfile> knownPlayer;
    // Set only by a NotSignedIn answer; it tells SignedOut from Unknown.
    bool nobodyKnown = false;
    SignInState decidedState = SignInState::Unknown;
    std::optional<PlayerProfile> decidedPlayer;
    std::shared_ptr<Attempt> running;
    std::deque<PendingStep> pending;
    int callDepth = 0;
    bool draining = false;
    bool drainScheduled = false;
    bool disposed = false;
    // The last id hashed and its key, kept through a sign-out so that the same player's return
    // needs no new hash.
    std::string keyedPlayerId;
    std::string keyedPlayerKey;
    double signedInAt = 0;

    engine::Event<> changedForServices;
    engine::Event<const std::optional<PlayerProfile>&> playerChanged;
    engine::Event<> changed;
    engine::Subscription reported;
};

namespace {

using Core = PlayerSignIn::Core;
using CorePtr = std::shared_ptr<Core>;

// Updates all fields before the first event, so that each listener reads the new state. Services
// hear first, then those interested in the player, then everybody else.
void Apply(Core& core, const PendingStep& step) {
    const SignInState old = core.state;
    const auto idOf = [](const std::optional<PlayerProfile>& player) {
        return player ? std::optional(player->playerId) : std::nullopt;
    };
    // Only the id counts. A new display name raises Changed but not PlayerChanged, and SignedInFor
    // runs on.
    const bool idChanged = idOf(core.player) != idOf(step.player);
    core.state = step.state;
    core.player = step.player;
    if (idChanged && core.player) {
        if (core.player->playerId != core.keyedPlayerId) {
            core.keyedPlayerId = core.player->playerId;
            core.keyedPlayerKey = KeyOf(core.keyedPlayerId);
        }
        core.signedInAt = core.runningTime();
    }
    const std::string logged = core.player && !core.keyedPlayerKey.empty()
                                   ? "player " + core.keyedPlayerKey.substr(0, KEY_SHOWN_IN_LOG)
                                   : "no player";
    engine::LogInfo("{}The sign-in went from {} to {} for {}. {}", LOG_PREFIX, NameOf(old),
                    NameOf(core.state), logged, step.cause);
    core.changedForServices.Raise();
    if (idChanged)
        core.playerChanged.Raise(core.player);
    core.changed.Raise();
}

void Drain(Core& core) {
    core.draining = true;
    // Resets the flag even when a listener throws; left set, it would keep later steps from being
    // drained.
    struct Clear {
        Core& core;
        ~Clear() { core.draining = false; }
    } clear{core};
    // A listener may queue further steps or dispose the sign-in. The step is therefore taken off
    // the queue before it runs, and both conditions are read again each round.
    while (!core.pending.empty() && !core.disposed) {
        const PendingStep step = std::move(core.pending.front());
        core.pending.pop_front();
        if (step.attempt)
            step.attempt->answer.SetResult(step.outcome);
        else
            Apply(core, step);
    }
}

void Enqueue(Core& core, PendingStep step) {
    if (core.disposed) {
        // After disposal a change is dropped, but a waiting caller still has to get an answer.
        if (step.attempt)
            step.attempt->answer.SetResult(SignInOutcome::Canceled);
        return;
    }
    core.pending.push_back(std::move(step));
    // Inside a public call the step stays queued for CountedCall, and during a drain the running
    // loop picks it up.
    if (core.callDepth == 0 && !core.draining)
        Drain(core);
}

PendingStep AnswerStep(std::shared_ptr<Attempt> attempt, SignInOutcome outcome) {
    return {SignInState::Unknown, std::nullopt, {}, std::move(attempt), outcome};
}

// Picks the state by rank: a known player, then an awaited attempt, then a known absence, else
// Unknown. A signed-out player who starts a sign-in and lets it time out goes from SignedOut to
// SigningIn and back to SignedOut.
void Decide(Core& core, std::string_view cause) {
    if (core.disposed)
        return;
    SignInState state = SignInState::Unknown;
    if (core.knownPlayer)
        state = SignInState::SignedIn;
    else if (core.running && core.running->IsAwaited())
        state = SignInState::SigningIn;
    else if (core.nobodyKnown)
        state = SignInState::SignedOut;
    // Compared with the last decision, not with the visible state, which may lag behind the queue.
    // Repeated news thus queues nothing.
    if (state == core.decidedState && core.knownPlayer == core.decidedPlayer)
        return;
    core.decidedState = state;
    core.decidedPlayer = core.knownPlayer;
    Enqueue(core, {state, core.knownPlayer, std::string(cause), nullptr, {}});
}

// The store's reading outranks the kind of its answer. Failed with a player in the reading still
// makes that player known, while Failed or Canceled without one leaves the earlier knowledge as it
// was. Only NotSignedIn with no player in the reading clears it.
void Hear(Core& core, const StoreAnswer& answer, std::string_view cause) {
    const StoreReading reading = core.store->Read();
    if (!reading.NamesAPlayer()) {
        if (answer.kind == StoreAnswerKind::NotSignedIn) {
            core.knownPlayer.reset();
            core.nobodyKnown = true;
        }
    } else {
        core.knownPlayer = PlayerProfile::Of(reading.playerId, reading.displayName);
        core.nobodyKnown = false;
    }
    Decide(core, cause);
}

Task<> DrainNextFrame(CorePtr core) {
    try {
        co_await core->clock->NextFrameAsync(core->lifetime);
    } catch (const engine::TaskCancelled&) {
        co_return;
    }
    if (core->disposed)
        co_return;
    // Cleared before the drain, so that a public call made by a listener can schedule a frame
    // again if steps remain.
    core->drainScheduled = false;
    if (!core->draining)
        Drain(*core);
}

// Counts the public calls on the stack, so that what they decide is applied on the next frame.
class CountedCall {
public:
    explicit CountedCall(const CorePtr& core) : core(core) { ++core->callDepth; }
    ~CountedCall() {
        --core->callDepth;
        // Only the outermost call schedules, and only one frame wait runs at a time.
        if (core->callDepth > 0 || core->draining || core->drainScheduled || core->pending.empty() ||
            core->disposed)
            return;
        core->drainScheduled = true;
        DrainNextFrame(core);
    }

private:
    const CorePtr& core;
};

// Needs what Hear has just recorded: with a known player, even a Failed answer is a SignedIn
// outcome. For NotSignedIn the screen decides: shown means the player closed it, not shown means
// only the settings can help, and unspecified is a failure.
SignInOutcome OutcomeOf(const Core& core, const StoreAnswer& answer) {
    if (core.knownPlayer)
        return SignInOutcome::SignedIn;
    switch (answer.kind) {
    case StoreAnswerKind::Canceled: return SignInOutcome::Canceled;
    case StoreAnswerKind::NotSignedIn:
        if (answer.signInScreen == StoreSignInScreen::Shown)
            return SignInOutcome::Canceled;
        return answer.signInScreen == StoreSignInScreen::NotShown ? SignInOutcome::NeedsSettings
                                                                  : SignInOutcome::Failed;
    default: return SignInOutcome::Failed;
    }
}

Task<> CallStore(CorePtr core, std::shared_ptr<Attempt> attempt) {
    StoreAnswer answer;
    try {
        answer = co_await core->store->SignInAsync(attempt);
    } catch (const engine::TaskCancelled&) {
        // The store went with the sign-in.
        co_return;
    } catch (const std::exception& failure) {
        engine::LogWarning("{}The store's sign-in threw, which is answered as a failure: {}", LOG_PREFIX,
                           failure.what());
        answer = {StoreAnswerKind::Failed, failure.what()};
    }
    if (core->disposed)
        co_return;
    // Ended before Hear runs, so that Decide no longer takes this attempt for a sign-in in
    // progress.
    attempt->hasEnded = true;
    if (core->running == attempt)
        core->running.reset();
    // Hear comes first: it queues the change ahead of the answer, and OutcomeOf reads the player
    // it recorded.
    Hear(*core, answer, Describe("The store answered the sign-in call with", answer));
    Enqueue(*core, AnswerStep(attempt, OutcomeOf(*core, answer)));
}

// Counts frames instead of reading a clock, and caps each one, so a long stall of the app uses up
// only one capped frame of the deadline. It also notices a cancelled caller, within a frame, and
// its throw then ends the wait in WaitOn.
Task<> CountDeadline(std::shared_ptr<IFrameClock> clock, float seconds, CancellationToken caller,
                     CancellationToken own) {
    for (float counted = 0; counted < seconds;) {
        const float frame = co_await clock->NextFrameAsync(own);
        if (caller.IsCancelled())
            throw engine::TaskCancelled();
        counted += std::clamp(frame, 0.0f, PlayerSignIn::LONGEST_COUNTED_FRAME_SECONDS);
    }
}

Task<SignInOutcome> WaitOn(CorePtr core, std::shared_ptr<Attempt> attempt, CancellationToken caller) {
    const CancellationToken own;
    const Task<SignInOutcome> answer = attempt->answer.GetTask();
    const Task<> deadline = CountDeadline(core->clock, core->deadlineSeconds, caller, own);
    co_await engine::WhenAny(answer, deadline);
    // Read before the cancels below, which would make an unanswered task look finished.
    const bool answered = !answer.IsRunning();
    own.Cancel();
    deadline.Cancel();
    if (!answered)
        answer.Cancel();
    // Lowered before Decide, which leaves SigningIn only when the last waiter has gone. The
    // attempt stays in `running` after a timeout, so a later caller joins it while the store is
    // still busy.
    --attempt->waiters;
    Decide(*core, "No caller waits on the sign-in any more, and the store's sign-in goes on.");
    // A cancelled caller gets the cancellation even if an answer arrived as well.
    if (caller.IsCancelled())
        throw engine::TaskCancelled();
    co_return answered ? co_await answer : SignInOutcome::TimedOut;
}

Task<SignInOutcome> Answered(SignInOutcome outcome) {
    co_return outcome;
}

Task<SignInOutcome> Cancelled() {
    throw engine::TaskCancelled();
    // Never reached, but it makes the function a coroutine, so the exception ends up in the task
    // and is not thrown at the call.
    co_return SignInOutcome::Canceled;
}

} // namespace

PlayerProfile PlayerProfile::Of(std::string playerId, std::string_view displayName) {
    const std::string_view trimmed = engine::Trim(displayName);
    // A name of nothing but white space becomes no name.
    return {std::move(playerId), trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed)};
}

std::string_view NameOf(SignInState state) {
    return engine::EnumName(state, "Unknown");
}

std::string_view NameOf(SignInOutcome outcome) {
    return engine::EnumName(outcome, "Failed");
}

PlayerSignIn::PlayerSignIn(std::unique_ptr<ISignInStore> store, std::shared_ptr<IFrameClock> clock,
                           float deadlineSeconds, std::function<double()> runningTime)
    : core(std::make_shared<Core>()) {
    if (!store)
        throw std::invalid_argument("store");
    core->store = std::move(store);
    core->clock = clock ? std::move(clock) : std::make_shared<PlayerLoopFrameClock>();
    core->deadlineSeconds = deadlineSeconds;
    // Without a given clock, the time runs from construction on a steady clock, which changes to
    // the system time do not touch.
    core->runningTime = runningTime ? std::move(runningTime) : [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const CountedCall counted(core);
    // The callback holds Core weakly, because Core owns the store that keeps the callback; a
    // shared pointer would close a circle and neither would be freed.
    core->reported = core->store->Reported.Subscribe([weak = std::weak_ptr(core)](const StoreAnswer& answer) {
        const CorePtr held = weak.lock();
        if (!held || held->disposed)
            return;
        Hear(*held, answer, Describe("The store reported", answer));
        // A report that names a player answers the waiting callers without waiting for the store's
        // call to return. Hear has already queued the change, so it precedes the answer.
        if (held->knownPlayer && held->running && held->running->IsAwaited())
            Enqueue(*held, AnswerStep(held->running, SignInOutcome::SignedIn));
    });
}

PlayerSignIn::~PlayerSignIn() {
    Dispose();
}

SignInState PlayerSignIn::State() const {
    return core->state;
}

const std::optional<PlayerProfile>& PlayerSignIn::Player() const {
    return core->player;
}

std::optional<std::string> PlayerSignIn::DisplayName() const {
    if (!IsSignedIn() || !core->player)
        return std::nullopt;
    return core->player->displayName;
}

std::optional<std::string> PlayerSignIn::PlayerKey() const {
    if (!core->player)
        return std::nullopt;
    return core->player->playerId == core->keyedPlayerId ? core->keyedPlayerKey
                                                         : KeyOf(core->player->playerId);
}

double PlayerSignIn::SignedInFor() const {
    return core->player ? core->runningTime() - core->signedInAt : 0;
}

// Joins the callers of one period into a single store call. A decided sign-in is answered at once
// if nothing is queued; otherwise the caller waits behind the queue or on the running attempt,
// which the first caller creates.
Task<SignInOutcome> PlayerSignIn::SignInAsync(CancellationToken token) {
    if (core->disposed)
        return Answered(SignInOutcome::Canceled);
    if (token.IsCancelled())
        return Cancelled();
    if (core->decidedState == SignInState::SignedIn && core->pending.empty())
        return Answered(SignInOutcome::SignedIn);
    const CountedCall counted(core);
    std::shared_ptr<Attempt> attempt;
    if (core->decidedState == SignInState::SignedIn) {
        // A separate attempt that never reaches the store: its answer is queued behind the pending
        // change, so the caller does not hear of the sign-in before the listeners do.
        attempt = std::make_shared<Attempt>();
        attempt->waiters = 1;
        Enqueue(*core, AnswerStep(attempt, SignInOutcome::SignedIn));
        return WaitOn(core, attempt, token);
    }
    const bool created = !core->running;
    if (created)
        core->running = std::make_shared<Attempt>();
    attempt = core->running;
    // Counted before Decide and CallStore, since both depend on IsAwaited: Decide for SigningIn,
    // the store for whether it may open a screen.
    ++attempt->waiters;
    Decide(*core, "A caller waits on the sign-in.");
    if (created)
        CallStore(core, attempt);
    return WaitOn(core, attempt, token);
}

engine::Event<>& PlayerSignIn::ChangedForServices() {
    return core->changedForServices;
}

engine::Event<const std::optional<PlayerProfile>&>& PlayerSignIn::PlayerChanged() {
    return core->playerChanged;
}

engine::Event<>& PlayerSignIn::Changed() {
    return core->changed;
}

void PlayerSignIn::Dispose() {
    // Set before anything is torn down, so that whatever the steps below set off finds the sign-in
    // disposed. A second call does nothing.
    if (std::exchange(core->disposed, true))
        return;
    // Ended while the store still exists, as the subscription is to the store's own event.
    core->reported.Reset();
    core->store.reset();
    core->lifetime.Cancel();
    if (const std::shared_ptr<Attempt> running = std::exchange(core->running, nullptr))
        running->answer.SetResult(SignInOutcome::Canceled);
    // Queued changes are dropped without an event, while callers waiting on a queued answer get
    // Canceled.
    for (const PendingStep& step : std::exchange(core->pending, {})) {
        if (step.attempt)
            step.attempt->answer.SetResult(SignInOutcome::Canceled);
    }
}

} // namespace qeld
