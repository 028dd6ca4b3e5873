/*
 * Steps one simulation on a separate thread and turns its state into packages that the view reads.
 * In a frame, AdvanceGoal sets how far the farm may run, and PublishFrame fills a package and
 * wakes the thread if time is still to be run. RunThread then calls Step until the goal is
 * reached, and Step sleeps on the monitor. Effects raised meanwhile gather in the package that is
 * published next. The simulation, the goal and the packages share one lock, while the time factor
 * is atomic and the piggy bank's position has a lock of its own.
 */
#include "sim/runners/threaded_runner.h"

#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "core/design_constants.h"
#include "engine/base/log.h"
#include "sim/farm.h"
#include "sim/run/execution.h"
#include "sim/simulation.h"

#include <algorithm>
#include <chrono>

namespace qeld {
namespace {

using namespace std::chrono_literals;

// A stall of the game must not turn into a long stretch of simulation.
constexpr float MAX_SIM_TIME_PER_FRAME = 0.2f;
// Held in seconds as a double, so count() gives 0.2 for the warning rather than 200.
constexpr std::chrono::duration<double> MAX_STRETCH_WAIT = 200ms;
constexpr double EFFECTS_TIME_FACTOR_LIMIT = 2;
// What a frame may spend on an idle farm's timers before it hands the rest to the farm's thread. Waking
// that thread costs about half of it, and an idle farm's clocks take much less.
constexpr std::chrono::microseconds FRAME_TIMER_TIME{200};

} // namespace

ThreadedRunner::ThreadedRunner(std::shared_ptr<CodeFiles> codeFiles, const std::filesystem::path& logFolder)
    : codeFiles(std::move(codeFiles)), logger(logFolder) {}

void ThreadedRunner::StartThread(const std::string& name) {
    thread.emplace(name, [this] { RunThread(); });
}

void ThreadedRunner::StopThread() {
    {
        // Replacing the simulation also pulses, so a sleeping thread wakes and finds the flag set.
        // The lock has to be free again before the thread is reset, because the loop needs it to
        // read the flag.
        const Lock lock(lockSimulation);
        disposed = true;
        ReplaceSimulation(nullptr);
    }
    thread.reset();
}

void ThreadedRunner::RunThread() {
    for (bool goOn = true; goOn;) {
        // Taken anew for each step, which is what lets the main thread in.
        Lock lock(lockSimulation);
        // Once disposed is set, Step is skipped, so no virtual method is called from here any
        // more.
        goOn = !disposed && Step(lock);
    }
}

// Finding nothing to do and going to sleep happen under one hold of the lock, so no pulse is missed.
bool ThreadedRunner::Step(Lock& lock) {
    // The main thread may replace the simulation while its program runs.
    if (const std::shared_ptr<Simulation> stepped = sim) {
        try {
            // True means there may be more to do, so the loop comes straight back without
            // sleeping.
            if (stepped->RunNextStep(goalTime, lock, stepped->leaderboardType != LeaderboardType::none))
                return true;
        } catch (const std::exception& failure) {
            engine::LogException(failure);
            return OnStepFailed(*stepped);
        }
        if (awaitingRest)
            lockSimulation.PulseAll();
    }
    // Waiting gives up the lock. It is also where the thread stays while there is no simulation,
    // until ShowSimulation pulses.
    lockSimulation.Wait();
    return true;
}

void ThreadedRunner::ShowSimulation(std::shared_ptr<Simulation> newSim) {
    sim = std::move(newSim);
    // The goal starts at the new farm's own time, so it doesn't run on towards a goal that was set
    // for the old one.
    goalTime = sim ? sim->CurrentTime() : Duration{};
    NextPackage().ClearEffects();
    snapshotCache.Forget();
    rebuildMeshesOnNextRenderPackage = true;
    // Wakes the stepping thread, and also a FinishSimulationStretch that was waiting for the farm
    // now gone.
    lockSimulation.PulseAll();
}

void ThreadedRunner::ReplaceSimulation(std::shared_ptr<Simulation> newSim) {
    if (sim)
        sim->AbandonProgram();
    ShowSimulation(std::move(newSim));
}

bool ThreadedRunner::FinishSimulationStretch() {
    const auto deadline = std::chrono::steady_clock::now() + MAX_STRETCH_WAIT;
    const Lock lock(lockSimulation);
    // Having no simulation counts as being at rest, so the wait also ends when the farm is taken
    // away.
    const auto isAtRest = [this] { return !sim || sim->IsAtRestAt(goalTime); };

    awaitingRest = true;
    // Each wait lets the thread step. It is limited to 1 ms so that the deadline is checked even
    // if no pulse comes.
    while (!isAtRest() && std::chrono::steady_clock::now() < deadline)
        lockSimulation.Wait(1ms);
    awaitingRest = false;

    // Asked again because the goal may have been reached just as the deadline passed.
    if (isAtRest())
        return true;
    engine::LogWarning(
        "The simulation did not reach its goal within {} s of real time, so the farm is read while "
        "the rest of its stretch still runs.",
        MAX_STRETCH_WAIT.count());
    return false;
}

void ThreadedRunner::AdvanceGoal(float frameSeconds) {
    // Counts from the time reached, not from the old goal, so a farm that lags doesn't pile up a
    // backlog. With a factor of 4, a frame of 0.5 s is cut to 0.2 s and puts the goal 0.8 s ahead.
    // There must be a simulation.
    goalTime = sim->CurrentTime() +
               Duration::FromSeconds(timeFactor * std::min(frameSeconds, MAX_SIM_TIME_PER_FRAME));
}

int ThreadedRunner::VisibleDepth() const {
    const GridManager& grid = sim->farm->grid;
    return DesignConstants::Inst()->farmRenderer.MaxVisibleDepth(grid.WorldSize(), grid.ComputeAverageDepth(),
                                                                 static_cast<float>(grid.maxUncoveredDepth));
}

int ThreadedRunner::VisibleDepth(const SnapshotCache& cache) const {
    return DesignConstants::Inst()->farmRenderer.MaxVisibleDepth(
        sim->farm->grid.WorldSize(), cache.CellColumns().averageDepth,
        static_cast<float>(sim->farm->grid.maxUncoveredDepth));
}

void ThreadedRunner::PublishFrame(bool markMainDronePaused) {
    if (sim->execution)
        sim->execution->FlushHighlights();

    GridManager& grid = sim->farm->grid;
    // The visible depth is computed from the cache's cell columns, so they are brought up to date
    // before chunks are ensured. The cache is updated again below because that call may have
    // changed the grid.
    snapshotCache.Update(*sim);
    grid.EnsureChunksThroughDepth(VisibleDepth(snapshotCache));

    RenderPackage& package = NextPackage();
    snapshotCache.Update(*sim);
    package.Fill(*sim, markMainDronePaused, snapshotCache);
    package.serial = renderPackage ? renderPackage->serial + 1 : 1;
    package.rebuildMeshes = std::exchange(rebuildMeshesOnNextRenderPackage, false);
    // Cleared only after the cache and the package have been filled, so that neither finds the
    // marks already gone.
    grid.groundData.positionsDirty.SetAll(false);

    renderPackage = &package;
    // The three packages take turns. After package 0 is published, effects gather in 1, then in 2,
    // and 0 is cleared for reuse only when 2 is published. The view's current package is therefore
    // not written to while it is shown.
    nextPackageIndex = (nextPackageIndex + 1) % packages.size();
    NextPackage().ClearEffects();
    // An idle farm's timers cost less than waking its thread, which would cost more than the frame's
    // whole snapshot.
    const auto deadline = std::chrono::steady_clock::now() + FRAME_TIMER_TIME;
    if (!sim->TryIdleTo(goalTime, sim->leaderboardType != LeaderboardType::none, deadline))
        lockSimulation.PulseAll();
}

void ThreadedRunner::SetTimeFactor(double factor) {
    // Not a number fails the comparison and so takes the same branch as a negative factor;
    // std::clamp would have let it through. Zero passes and is clamped.
    timeFactor = factor >= 0 ? std::clamp(factor, MIN_TIME_FACTOR, MAX_TIME_FACTOR) : MAX_TIME_FACTOR;
}

engine::Vec3 ThreadedRunner::PiggyBankPosition() const {
    // A separate lock, so that this never waits for a simulation step.
    const std::scoped_lock lock(piggyBankLock);
    return piggyBankPosition;
}

void ThreadedRunner::SetPiggyBankPosition(engine::Vec3 localPosition) {
    const std::scoped_lock lock(piggyBankLock);
    piggyBankPosition = localPosition;
}

void ThreadedRunner::SignalTap() {
    if (onTap)
        onTap();
}

void ThreadedRunner::BlinkEffect(std::shared_ptr<const Node> node) {
    if (onBlink)
        onBlink(std::move(node));
}

bool ThreadedRunner::ShowsEffects() const {
    return timeFactor < EFFECTS_TIME_FACTOR_LIMIT;
}

void ThreadedRunner::PlayEffect(VFXCall call) {
    // Needs the simulation's lock, since PublishFrame switches the package that collects.
    if (ShowsEffects())
        NextPackage().vfxCalls.push_back(std::move(call));
}

void ThreadedRunner::CollectItemEffect(int itemId, engine::Vec3 localPos) {
    PlayEffect({.effect = VFXType::moving_mesh_piggy,
                .localPos = localPos,
                .mesh = ResourceManager::GetItem(itemId)->mesh});
}

void ThreadedRunner::RecordCrumble(engine::Vec3i block) {
    // Unlike the other effects, crumbling is recorded at every time factor.
    NextPackage().crumblingBlocks.push_back({block});
}

void ThreadedRunner::RecordSlide(const SlidingBlockCall& call) {
    if (ShowsEffects())
        NextPackage().slidingBlocks.push_back(call);
}

void ThreadedRunner::SlideBlockEffect(engine::Vec2i source, engine::Vec2i target) {
    if (sim)
        RecordSlide({source, target, sim->farm->grid.CellAtOrDefault(target).depth});
}

void ThreadedRunner::SlideAndPopBlockEffect(engine::Vec2i source, engine::Vec2i target, int targetDepth,
                                            int lifetimeCount) {
    // A lifetime count of 0 or less is raised to 1.
    RecordSlide({.sourcePos = source,
                 .targetPos = target,
                 .targetDepth = targetDepth,
                 .lifetimeCount = std::max(lifetimeCount, 1),
                 .popEffect = true});
}

void ThreadedRunner::DelayedPopBlockEffect(engine::Vec3i block, float delay, engine::Vec3 popVelocity) {
    // Source and target are the same block, so nothing travels: the overridden duration is just
    // the delay before the pop.
    RecordSlide({.sourcePos = block,
                 .targetPos = block,
                 .targetDepth = block.z,
                 .popEffect = true,
                 .startAtTarget = true,
                 .overrideDuration = true,
                 .duration = delay,
                 .overridePopVelocity = true,
                 .popVelocity = popVelocity});
}

} // namespace qeld
