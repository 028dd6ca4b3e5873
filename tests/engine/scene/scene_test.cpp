/*
 * Runs a world frame by frame and checks the order of component hooks, the lifetime of objects and
 * the ways in which tasks end. Probes write their hooks into a trace shared with the fixture, and
 * Step advances one frame and hands back what was written during it. The task tests build chains
 * of coroutines and look at what reaches the outermost one. Captured log errors show which
 * failures were reported.
 */
#include "engine/scene/tween.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <array>
#include <string_view>

namespace qeld::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

// Notes each hook under its owner's name. The trace belongs to the fixture, which declares it
// before the world so that it outlives every probe.
class Probe : public Component {
public:
    Probe(Trace& trace, int order = 0) : trace(trace), order(order) {}

    // Belongs to this component, so destroying the owner ends it during the delay, and neither the
    // note nor the result comes.
    Task<int> NoteLater(double seconds) {
        co_await Delay(seconds);
        Note("later");
        co_return 7;
    }

    std::function<void()> onUpdate = [] {};

private:
    void Note(const char* hook) { trace.push_back(Owner().name + " " + hook); }
    void Start() override { Note("start"); }
    void Update() override {
        Note("update");
        onUpdate();
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    int ExecutionOrder() const override { return order; }

    Trace& trace;
    int order;
};

class Scene : public testing::Test {
protected:
    Probe& Add(const char* name, int order = 0) {
        return world.ActiveScene().CreateChild(name).Add<Probe>(trace, order);
    }
    Trace Step() {
        // A quarter of a second is exact in binary, so two steps make precisely the 0.5 seconds
        // that the delays and tweens below wait for.
        world.Step(0.25f);
        return std::exchange(trace, {});
    }

    LogCapture log;
    Trace trace;
    World world;
};

TEST_F(Scene, AllStartBeforeAnyUpdatesAndAFailureEndsOnlyItsOwnCall) {
    // Added first but ordered last, so the trace shows that the execution order decides, not the
    // order of creation.
    Add("late", 1);
    Add("early", -1).onUpdate = [] { throw std::runtime_error("broken"); };
    EXPECT_THAT(Step(), ElementsAre("early start", "late start", "early update", "late update"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
}

TEST_F(Scene, ADestroyedObjectStopsAtOnceAndIsFreedAtTheEndOfTheFrame) {
    Probe& killer = Add("killer");
    const Ref victim(Add("victim"));
    Step();
    killer.onUpdate = [&] {
        victim->Owner().Destroy();
        // The reference still holds within the frame of the destruction, and is empty once Step
        // has returned.
        EXPECT_TRUE(victim);
    };
    EXPECT_THAT(Step(), ElementsAre("killer update", "victim disable", "victim destroy"));
    EXPECT_FALSE(victim);
    EXPECT_THROW(victim->Owner(), std::logic_error);
}

TEST_F(Scene, SwitchingOffAndOnWithinAFrameUpdatesOnce) {
    Object& object = Add("a").Owner();
    Step();
    object.SetActive(false);
    object.SetActive(true);
    // The disabling is noted, but there is no second start and only one update.
    EXPECT_THAT(Step(), ElementsAre("a disable", "a update"));
}

TEST_F(Scene, UnloadingDisablesEverythingFirstAndSparesWhatPersists) {
    world.RegisterScene("Next", [](Object&) {});
    Add("a");
    Add("b");
    const Ref kept(world.Persistent().CreateChild("kept"));
    // Held keeps the old scene active through the next step. After the release, the change comes
    // within a step, once the updates are done.
    world.LoadScene("Next", World::Activation::Held);
    Step();
    EXPECT_EQ(world.ActiveScene().name, "");
    world.ActivateHeldScene();
    EXPECT_THAT(Step(),
                ElementsAre("a update", "b update", "a disable", "b disable", "a destroy", "b destroy"));
    EXPECT_EQ(world.ActiveScene().name, "Next");
    EXPECT_TRUE(kept);
}

TEST_F(Scene, ReparentingCanKeepTheWorldPlace) {
    Object& parent = world.ActiveScene().CreateChild("parent");
    Object& child = world.ActiveScene().CreateChild("child");
    parent.GetTransform().SetLocalScale(Vec3(2));
    child.GetTransform().SetLocalPosition({4, 0, 0});
    // At a scale of 2, keeping the world place turns the local x of 4 into 2. Moving the parent by
    // 1 then puts the child at 1 + 2 * 2 = 5.
    child.SetParent(parent, Object::Keep::WorldValues);
    parent.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(child.GetTransform().Position(), Vec3(5, 0, 0));
    // A parent below its own child would make a cycle.
    EXPECT_THROW(parent.SetParent(child), std::logic_error);
}

// Writes the result only if the task ends well, so an untouched value shows that the waiter never
// got past the await.
Task<> Await(Task<int> task, int* result) {
    *result = co_await task;
}

TEST_F(Scene, ATaskEndsWithItsOwnerAndTakesItsWaiterAlong) {
    Probe& living = Add("living");
    Probe& dying = Add("dying");
    int fromLiving = 0, fromDying = 0;
    // The returned task is dropped at once, and the work still runs to its end.
    Await(living.NoteLater(0.5), &fromLiving);
    const Task<> waiter = Await(dying.NoteLater(0.5), &fromDying);
    dying.Owner().Destroy();
    Step();
    EXPECT_THAT(Step(), ElementsAre("living update", "living later"));
    EXPECT_EQ(fromLiving, 7);
    EXPECT_EQ(fromDying, 0);
    // The waiter has no owner that was destroyed; it ends because the task it awaited was
    // cancelled. A cancellation is no error, so the log stays empty.
    EXPECT_FALSE(waiter.IsRunning());
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(Scene, TimeScaleZeroHoldsDelaysAndTweensOfGameTimeOnly) {
    float scaled = 0, real = 0;
    Time::SetScale(0);
    Tween(world.Root(), {.seconds = 0.5f}, [&](float share) { scaled = share; });
    // Two steps of 0.25 seconds complete this tween, while the one on game time stays at 0.
    Tween(world.Root(), {.seconds = 0.5f, .unscaledTime = true}, [&](float share) { real = share; });
    Step();
    Step();
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
}

// A failure or a cancellation passed on ends each task of the chain as a throw would, whether the awaited
// task had ended already or ends on a later frame, and frees each task's locals then.
TEST_F(Scene, AForwardedFailureOrCancellationEndsTheChainAsAThrowWould) {
    // Counts how often a task's locals are destroyed.
    struct Local {
        int& freed;
        ~Local() { ++freed; }
    };
    const auto failing = [](bool later, bool cancelled) -> Task<int> {
        if (later)
            co_await NextFrame();
        if (cancelled)
            throw TaskCancelled();
        // Ends the task with a ready exception in place of a throw, so the co_return below is not
        // reached.
        co_await EndWith(std::make_exception_ptr(std::runtime_error("broken")));
        co_return 1;
    };
    // The coroutine takes what it needs as parameters, which are kept in its frame. Captures would
    // live in the lambda object instead, which the frame does not keep alive.
    const auto forwarding = [](Task<int> inner, int& freed) -> Task<int> {
        const Local local{freed};
        co_return co_await inner.Forwarding() + 1;
    };
    for (const bool later : {false, true})
        for (const bool cancelled : {false, true}) {
            int freed = 0;
            std::string caught;
            const auto outer = [](Task<int> task, std::string& caught) -> Task<> {
                try {
                    co_await task;
                } catch (const TaskCancelled&) {
                    caught = "cancelled";
                } catch (const std::exception& failure) {
                    caught = failure.what();
                }
            };
            // Tasks run at once up to their first wait, so without the later frame the whole chain
            // has ended when this statement is done.
            const Task<> chain =
                outer(forwarding(forwarding(failing(later, cancelled), freed), freed), caught);
            if (later) {
                EXPECT_EQ(freed, 0);
                Step();
            }
            EXPECT_FALSE(chain.IsRunning());
            EXPECT_EQ(caught, cancelled ? "cancelled" : "broken");
            // One for each of the two forwarding layers.
            EXPECT_EQ(freed, 2);
        }
    int freed = 0, passed = 0;
    const auto finishing = []() -> Task<int> { co_return 1; };
    // Forwarding a task that ended well yields its value: 1 from the inner task, plus 1.
    Await(forwarding(finishing(), freed), &passed);
    EXPECT_EQ(passed, 2);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

// A step that tidies up after a failure before passing it on sees how the awaited task ended, passes a
// failure or a cancellation on as a throw would, and takes the result of one that ended well.
TEST_F(Scene, AnEndingSeenUnthrownIsPassedOnAsAThrowWould) {
    // The value of how picks the ending: 0 returns 1, 1 cancels, 2 fails.
    const auto ending = [](bool later, int how) -> Task<int> {
        if (later)
            co_await NextFrame();
        if (how == 1)
            throw TaskCancelled();
        if (how == 2)
            throw std::runtime_error("broken");
        co_return 1;
    };
    const auto tidying = [](Task<int> inner, int& tidied) -> Task<int> {
        const TaskEnding ended = co_await inner.Ending();
        if (ended.EndedBadly()) {
            ++tidied;
            // Ends this task in the same way as the inner one, so TakeResult below runs only when
            // there is a result to take.
            co_await EndLike(ended);
        }
        co_return inner.TakeResult() + 1;
    };
    const auto outer = [](Task<int> task, std::string& seen) -> Task<> {
        try {
            seen = std::to_string(co_await task);
        } catch (const TaskCancelled&) {
            seen = "cancelled";
        } catch (const std::exception& failure) {
            seen = failure.what();
        }
    };
    // Indexed by how. Each of the two tidying layers adds 1 to the inner 1, hence "3".
    constexpr std::array<std::string_view, 3> SEEN = {"3", "cancelled", "broken"};
    for (const bool later : {false, true})
        for (const int how : {0, 1, 2}) {
            int tidied = 0;
            std::string seen;
            const Task<> chain = outer(tidying(tidying(ending(later, how), tidied), tidied), seen);
            if (later)
                Step();
            EXPECT_FALSE(chain.IsRunning());
            EXPECT_EQ(seen, SEEN[how]);
            EXPECT_EQ(tidied, how == 0 ? 0 : 2);
        }
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

using SceneThreads = Scene;

TEST_F(SceneThreads, WorkComesBackAndAFailureThatNobodyAwaitsIsLogged) {
    int result = 0;
    Task<> good = Await(RunOnWorker([] { return 42; }), &result);
    Task<> bad = Await(RunOnWorker([]() -> int { throw std::runtime_error("broken"); }), &result);
    // The workers finish at a time of their own, so the number of steps isn't fixed. The failing
    // task never writes to result, so 42 stands whichever ends first.
    while (good.IsRunning() || bad.IsRunning())
        Step();
    // Lets go of the failed task before the log is read.
    bad = {};
    EXPECT_EQ(result, 42);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
}

TEST(Event, HandlersMayChangeTheListWhileItIsRaised) {
    Event<int> event;
    std::vector<int> calls;
    Subscription second, added;
    const Subscription first = event.Subscribe([&](int) {
        // Ends the second subscription before its turn in the same raise, so its -1 is never
        // recorded.
        second.Reset();
        // Subscribes once only. The new handler isn't called in the raise that added it, so it
        // sees 2 but not 1.
        if (!added)
            added = event.Subscribe([&](int value) { calls.push_back(value); });
    });
    second = event.Subscribe([&](int) { calls.push_back(-1); });
    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre(2));
}

} // namespace
} // namespace qeld::engine
