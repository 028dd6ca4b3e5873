// A tutorial step sequence: a resumable generator that the ScriptRunner advances once per frame.
//
//     StepSequence SayBoth(TutorialDirector& director) {
//         co_yield director.Say("tutorial_welcome");   // runs to its end before this one goes on
//         co_yield NEXT_FRAME;                         // waits for the next frame
//     }
//
// Each advance runs the body up to its next `co_yield` or its end. Yielding another sequence nests it: the
// runner starts it in the same frame and resumes this one in the frame in which it ends. Unlike an
// engine::Task, a sequence moves only when its runner advances it, so a script stands still while the
// tutorial is paused, and dropping the runner's stack drops every sequence on it at once.
//
// A body's parameters are copied into its frame and live as long as it does: take values and Refs, never
// references to anything that a skip could destroy. A reference to the director is fine, as it outlives
// every script. Make no sequence of a lambda that captures.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace qeld {

// What a sequence yields to wait for the next frame.
struct NextFrame {};
inline constexpr NextFrame NEXT_FRAME{};

class StepSequence {
public:
    struct promise_type {
        // Owned until the runner takes it.
        std::coroutine_handle<promise_type> nested;
        std::exception_ptr failure;

        StepSequence get_return_object() {
            return StepSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(NextFrame) noexcept { return {}; }
        std::suspend_always yield_value(StepSequence&& sequence) noexcept {
            nested = std::exchange(sequence.handle, {});
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };

    StepSequence() = default;
    StepSequence(StepSequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    StepSequence& operator=(StepSequence&& other) noexcept {
        if (this != &other) {
            Drop();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    StepSequence(const StepSequence&) = delete;
    StepSequence& operator=(const StepSequence&) = delete;
    ~StepSequence() { Drop(); }

    // Runs the body to its next yield. False once it has ended; a failure inside it is thrown here.
    bool Advance();
    // The sequence that the last advance yielded, which is handed over once.
    std::optional<StepSequence> TakeNested();
    bool Ended() const { return !handle || handle.done(); }

private:
    explicit StepSequence(std::coroutine_handle<promise_type> handle) : handle(handle) {}
    void Drop();

    std::coroutine_handle<promise_type> handle;
};

// A sequence that ends at its first advance.
StepSequence NoSteps();

} // namespace qeld
