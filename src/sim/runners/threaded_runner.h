#pragma once

#include "core/duration.h"
#include "engine/base/threads/monitor.h"
#include "engine/base/threads/thread.h"
#include "script/runtime/logger.h"
#include "sim/render_package.h"
#include "sim/sim_runner.h"
#include "sim/snapshot_cache.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace qeld {

class CodeFiles;

// What the two runners of the game share: a thread that steps a simulation up to a goal time, the
// lock that guards both, and the snapshots that carry the farm to the view.
//
// Each frame the main thread moves the goal on and takes a snapshot. The thread then catches up and
// sleeps, so the view is always one frame behind the goal.
class ThreadedRunner : public ISimRunner {
public:
    Logger& GetLogger() override { return logger; }
    const RenderPackage* GetRenderPackage() const override { return renderPackage; }

    double TimeFactor() const override { return timeFactor; }
    // A factor that is negative, too large or not a number becomes the largest.
    void SetTimeFactor(double factor) override;

    engine::Vec3 PiggyBankPosition() const override;
    void SetPiggyBankPosition(engine::Vec3 localPosition);

    void SignalTap() override;
    void BlinkEffect(std::shared_ptr<const Node> node) override;

    // All of these are dropped at a time factor of 2 or more.
    void PlayEffect(VFXCall call) override;
    void CollectItemEffect(int itemId, engine::Vec3 localPos) override;
    void SlideBlockEffect(engine::Vec2i source, engine::Vec2i target) override;
    void SlideAndPopBlockEffect(engine::Vec2i source, engine::Vec2i target, int targetDepth,
                                int lifetimeCount) override;
    void DelayedPopBlockEffect(engine::Vec3i block, float delay, engine::Vec3 popVelocity) override;

    // Waits until the thread has reached the goal, so that the farm stands still. False, with a
    // warning in the log, when that takes more than a fifth of a second.
    virtual bool FinishSimulationStretch();

    // The files that programs import and run.
    const std::shared_ptr<CodeFiles> codeFiles;

    // Set these before a program runs. They are called on either thread.
    std::function<void(std::shared_ptr<const Node>)> onBlink;
    std::function<void()> onTap;

protected:
    using Lock = std::unique_lock<engine::Monitor>;

    // With an empty folder the log writes no file.
    ThreadedRunner(std::shared_ptr<CodeFiles> codeFiles, const std::filesystem::path& logFolder);

    // The thread calls virtual methods, so the final class starts it last and stops it first.
    void StartThread(const std::string& name);
    void StopThread();

    // Asks the simulation under the lock. Without one the answer is zero, false or empty.
    template <class Query>
    auto Read(Query query) const {
        const Lock lock(lockSimulation);
        return sim ? query(std::as_const(*sim)) : std::invoke_result_t<Query, const Simulation&>{};
    }

    // The rest needs the lock.

    // A step has thrown, and has left the farm as far as it got. Returns whether the thread goes on.
    virtual bool OnStepFailed(Simulation& failed) = 0;

    // The outgoing simulation is left as it is, so that it can be parked.
    void ShowSimulation(std::shared_ptr<Simulation> newSim);
    // Also ends the outgoing one's program, even in the middle of a slice.
    void ReplaceSimulation(std::shared_ptr<Simulation> newSim);

    void AdvanceGoal(float frameSeconds);
    int VisibleDepth() const;
    // The same, from the cells as the cache last copied them.
    int VisibleDepth(const SnapshotCache& cache) const;
    // Takes the frame's snapshot and wakes the thread.
    void PublishFrame(bool markMainDronePaused);

    bool ShowsEffects() const;
    void RecordCrumble(engine::Vec3i block);

    mutable engine::Monitor lockSimulation;
    std::shared_ptr<Simulation> sim;

private:
    void RunThread();
    bool Step(Lock& lock);
    void RecordSlide(const SlidingBlockCall& call);
    RenderPackage& NextPackage() { return packages[nextPackageIndex]; }

    Logger logger;
    std::atomic<double> timeFactor = 1;
    Duration goalTime;
    bool awaitingRest = false; // the main thread wants to hear when the goal is reached

    mutable std::mutex piggyBankLock;
    engine::Vec3 piggyBankPosition{0};

    SnapshotCache snapshotCache;
    std::array<RenderPackage, 3> packages;
    std::size_t nextPackageIndex = 0; // the one that collects effects
    const RenderPackage* renderPackage = nullptr;
    bool rebuildMeshesOnNextRenderPackage = false;

    bool disposed = false;
    std::optional<engine::Thread> thread;
};

} // namespace qeld
