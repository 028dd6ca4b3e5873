/*
 * Ties the farm on show, its program and the runs on a second farm to the frame and the interface.
 * `sim` is the farm on show; `storedSim` holds the player's own farm while a second one is shown,
 * and is null otherwise, which many methods use to tell the two cases apart. Frame does the
 * regular work under the simulation's lock, while requests such as a leaderboard start or a new
 * hat are only noted elsewhere and picked up there.
 */
#include "sim/runners/main_sim.h"

#include "content/catalogue/hat_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "core/design_constants.h"
#include "engine/base/profiler.h"
#include "script/code_file.h"
#include "script/runtime/program_state.h"
#include "script/syntax/program.h"
#include "script/values/execute_exception.h"
#include "sim/achievements.h"
#include "sim/farm.h"
#include "sim/grid/block_raycast.h"
#include "sim/run/execution.h"
#include "sim/simulation.h"

namespace qeld {
namespace {

// Each find of the relic is a moment of its own, so it is announced even when it is not new.
constexpr std::string_view ALWAYS_ANNOUNCED_HAT = "relic_hat";

} // namespace

MainSim::MainSim(const std::filesystem::path& dataFolder)
    : ThreadedRunner(std::make_shared<CodeFiles>(), dataFolder) {
    // Each load of the farm builds the index of who grants what anew from the catalogue.
    ResourceManager::InvalidateUnlockCache();
    StartThread("Simulation");
    Register();
}

MainSim::~MainSim() {
    Unregister();
    {
        // The block gives the lock back before StopThread, since the simulation's thread may need
        // it to come to its end.
        const Lock lock(lockSimulation);
        DropParkedFarm();
    }
    StopThread();
}

void MainSim::SetupSim(std::vector<std::string> unlocks, const ItemBlock& items, bool resetUnlocks) {
    const Lock lock(lockSimulation);
    // The run is reset and the parked farm dropped before the new farm is put in place, so that
    // with storedSim null the new one counts as the player's.
    leaderboard.Reset();
    DropParkedFarm();
    ReplaceSimulation(std::make_shared<Simulation>(
        this, SimulationSetup{.unlocks = std::move(unlocks), .resetUnlocks = resetUnlocks, .items = items}));
    MarkOwnedUnlockDocsOpened();
}

void MainSim::DropParkedFarm() {
    // The farm is shared, so letting go of this pointer need not destroy it; its program is
    // therefore abandoned first.
    if (storedSim)
        storedSim->AbandonProgram();
    storedSim.reset();
}

void MainSim::MarkOwnedUnlockDocsOpened() {
    for (const UnlockSO* unlock : ResourceManager::GetAllUnlocks()) {
        if (sim->farm->IsUnlocked(unlock->unlockName))
            ownedDocsPageFound.Raise(unlock->docs);
    }
    // The second page about expanding counts as owned from level 2 on.
    if (sim->farm->NumUnlocked("expand") > 1)
        ownedDocsPageFound.Raise("docs/unlocks/expand_2.md");
}

void MainSim::Frame(float deltaTime, double time) {
    const engine::ProfileSection section("MainSim.Frame");
    // Several methods called from here take the same lock again, so it must stay one that a thread
    // can take more than once.
    const Lock lock(lockSimulation);
    Achievements::ReloadStatsIfRequested();
    if (!sim)
        return;
    if (!menuShown)
        AdvanceGoal(deltaTime);
    // This may replace `sim`, so it comes before the steps that read the farm on show. They then
    // follow the new farm in the same frame.
    leaderboard.Update();
    FollowExecution();
    if (!IsSimulating())
        UpdateDroneSounds(time);
    AnnounceNextHat();
    // The argument is true while a program is under way but held, by a pause or by the step mode.
    PublishFrame(IsExecuting() && (sim->paused || sim->stepByStepMode));
    audio->SetIsAboveGround(GetRenderPackage()->minDepth == 0);
}

void MainSim::FollowExecution() {
    if (activeFile)
        display->SetExecutionColor(*activeFile);

    if (sim->execution) {
        // Where the main drone has no node at the moment, the last file stays the active one.
        const NodeRef node = sim->execution->MainExecutingNode();
        if (std::shared_ptr<CodeFile> file = node ? node->File() : nullptr; file && file != activeFile) {
            activeFile = std::move(file);
            display->FollowExecution(*activeFile, StepByStepMode());
        }
    } else if (std::exchange(activeFile, nullptr)) {
        display->StopExecutionMode();
    }

    // The old value is swapped out in the comparison itself, so each change of the mode is passed
    // on once.
    if (const bool stepByStep = StepByStepMode(); stepByStep != std::exchange(prevStepByStepMode, stepByStep))
        display->SwitchStepByStepMode(stepByStep);
}

void MainSim::UpdateDroneSounds(double time) {
    droneSounds.clear();
    for (const auto& drone : sim->farm->drones) {
        // The list of drones can have empty places, which make no sound and are not counted.
        if (!drone)
            continue;
        const auto [speed, position] = drone->GetSpeedAndPos(time);
        droneSounds.push_back({speed, position, drone->GetDiggingDurationRemaining() > Duration{}});
    }
    // With operations four times as fast as the base and three drones, the factors are 4 and 3,
    // and the audio gets 12. Without drones it gets 0.
    const double speedFactor = Simulation::BASE_OP_DURATION / sim->OpDuration();
    audio->UpdateDrones(droneSounds,
                        static_cast<float>(speedFactor * static_cast<double>(droneSounds.size())));
}

void MainSim::UnlockHat(const HatSO& hat) {
    // The hat is only queued, as a bare pointer, so it has to outlive its stay in the queue.
    hatsToUnlock.Push(&hat);
}

void MainSim::AnnounceNextHat() {
    // One hat is taken per frame, so two hats found together are announced in successive frames.
    const std::optional<const HatSO*> next = hatsToUnlock.TryPop();
    if (!next)
        return;
    const HatSO& hat = **next;
    // The hat goes to the player's farm even when it was found on a second one. That is why the
    // flag is set directly below: SetDirty ignores whatever happens while a farm is parked.
    const bool isNew = PlayersFarm().UnlockHat(hat);
    if (isNew)
        dirty = true;
    if (isNew || (!storedSim && hat.hatName == ALWAYS_ANNOUNCED_HAT))
        hatUnlocked.Raise(hat);
}

bool MainSim::FinishSimulationStretch() {
    // While a second farm is shown the answer is true at once, and the base class is not asked.
    return IsSimulating() || ThreadedRunner::FinishSimulationStretch();
}

void MainSim::StartMainExecution(std::shared_ptr<const Program> program, bool stepByStep) {
    const Lock lock(lockSimulation);
    // IsExecuting is also true while a farm is parked, so no program starts on a second farm whose
    // result is still on show.
    if (!sim || IsExecuting())
        return;

    display->StopExecutionMode();
    display->CloseErrors();
    // The file is taken from the program before the program is moved into its execution. It may be
    // gone by now, and then the display has nothing to follow.
    activeFile = program->file.lock();
    if (activeFile) {
        display->SetExecutionColor(*activeFile);
        display->FollowExecution(*activeFile, stepByStep);
    }

    GetLogger().Clear();
    sim->stepByStepMode = stepByStep;
    sim->StartProgramExecution(std::make_shared<Execution>(*sim, std::move(program), codeFiles));
    sim->UnlockAchievement("RUN_YOUR_FIRST_CODE");
}

void MainSim::StopMainExecution() {
    const Lock lock(lockSimulation);
    if (!sim)
        return;
    // This is read before anything is stopped, since afterwards both executions may be gone and
    // the sound would not play.
    const bool wasRunning = sim->execution || (storedSim && storedSim->execution);
    // The run is marked as cancelled while it still counts as running, so that the next Update
    // reports it as unfinished even if its goal was reached.
    leaderboard.Cancel();
    // The parked program is stopped too. A simulation that ends afterwards finds no caller to
    // answer.
    if (storedSim)
        storedSim->StopProgramExecution();
    // A finished run stays as it is, paused behind its result.
    if (sim->execution || !storedSim)
        sim->StopProgramExecution();
    if (wasRunning)
        audio->PlayInterfaceSound(SoundEffectType::StopCodeExecution);
}

// The program ends with an error in the window of its code, and the farm stays, so that the next
// run starts on it.
bool MainSim::OnStepFailed(Simulation& failed) {
    if (!failed.execution)
        return true;
    const NodeRef node = failed.execution->MainExecutingNode();
    // Without a node, the error goes to the file followed last, and then carries no position in
    // the code.
    const std::shared_ptr<CodeFile> file = node ? node->File() : activeFile;
    if (file) {
        ExecuteException error("error_unexpected_failure");
        if (node) {
            error.startIndex = node->Span().start;
            error.endIndex = node->Span().end;
        }
        file->SetErrorMessage(std::move(error));
    }
    // The node is looked up before this, as the execution that supplies it ends here.
    failed.StopProgramExecution();
    return true;
}

void MainSim::NextExecutionStep() {
    const Lock lock(lockSimulation);
    if (sim)
        sim->NextExecutionStep();
}

bool MainSim::StepByStepMode() const {
    return Read([](const Simulation& shown) { return shown.execution && shown.stepByStepMode; });
}

void MainSim::SetStepByStepMode(bool stepByStep) {
    const Lock lock(lockSimulation);
    // Setting the mode that is already on does nothing; a real change also asks for a step.
    if (sim && sim->execution && sim->stepByStepMode.exchange(stepByStep) != stepByStep)
        sim->NextExecutionStep();
}

bool MainSim::IsExecuting() const {
    return Read([this](const Simulation& shown) { return shown.execution || storedSim; });
}

bool MainSim::IsPaused() const {
    return Read([](const Simulation& shown) { return shown.paused; });
}

std::optional<std::u16string> MainSim::EvaluateName(std::u16string_view name) const {
    return Read([&](const Simulation& shown) {
        return shown.execution ? shown.execution->EvaluateName(name) : std::nullopt;
    });
}

std::optional<std::vector<CallStackEntry>> MainSim::GetCallStack() const {
    return Read([](const Simulation& shown) {
        // An execution may be without a main state, and then there is no call stack to give.
        const bool running = shown.execution && shown.execution->MainState;
        return running ? std::optional(shown.execution->GetCallStack()) : std::nullopt;
    });
}

bool MainSim::IsUnlocked(std::string_view name) const {
    return Read([&](const Simulation& shown) { return shown.farm->IsUnlocked(name); });
}

int MainSim::NumUnlocked(std::string_view name) const {
    return Read([&](const Simulation& shown) { return shown.farm->NumUnlocked(name); });
}

UnlockLevels MainSim::GetUnlocks() const {
    return Read([](const Simulation& shown) { return shown.farm->GetUnlocks(); });
}

// `levels` needs room for at least as many entries as `names`. Levels and items are read under one
// lock, so they belong to the same moment.
ItemBlock MainSim::ReadItemsAndLevels(std::span<const std::string_view> names, std::span<int> levels) const {
    const Lock lock(lockSimulation);
    for (size_t i = 0; i < names.size(); ++i)
        levels[i] = sim ? sim->farm->NumUnlocked(names[i]) : 0;
    return sim ? sim->farm->items : ItemBlock{};
}

std::set<std::string, std::less<>> MainSim::GetUnlockedKeywords() const {
    return Read([](const Simulation& shown) { return shown.farm->UnlockedKeyWords(); });
}

ItemBlock MainSim::GetUnlockCost(const UnlockSO& unlock) const {
    return Read([&](const Simulation& shown) { return shown.farm->GetUnlockCost(unlock); });
}

bool MainSim::UnlockOrUpgrade(const UnlockSO& unlock) {
    const Lock lock(lockSimulation);
    // Nothing can be bought while a farm is parked, since `sim` is then not the player's farm.
    return sim && !storedSim && sim->farm->UnlockOrUpgrade(unlock, true);
}

void MainSim::ResetUnlocksToMax() {
    const Lock lock(lockSimulation);
    if (sim && !storedSim)
        sim->farm->ResetUnlocksToMax();
}

double MainSim::GetNumItem(int itemId) const {
    return Read([&](const Simulation& shown) { return shown.farm->items.GetNumber(itemId); });
}

ItemBlock MainSim::GetInventory() const {
    return Read([](const Simulation& shown) { return shown.farm->items; });
}

Duration MainSim::GetCurrentTime() const {
    return Read([](const Simulation& shown) { return shown.CurrentTime(); });
}

engine::Vec2i MainSim::GetWorldSize() const {
    return Read([](const Simulation& shown) { return shown.farm->grid.WorldSize(); });
}

Farm& MainSim::PlayersFarm() const {
    // One of the two farms must exist, so callers check `sim` or hold a simulation first.
    return *(storedSim ? storedSim : sim)->farm;
}

MainSim::Progress MainSim::GetProgress() const {
    // The farm on show is ignored on purpose: during a second farm's run, progress is still that
    // of the parked one.
    return Read([this](const Simulation&) {
        return Progress{PlayersFarm().SerializeUnlocks(), PlayersFarm().items};
    });
}

bool MainSim::IsSimulating() const {
    const Lock lock(lockSimulation);
    return storedSim != nullptr;
}

void MainSim::RestoreMainSim() {
    const Lock lock(lockSimulation);
    if (!storedSim)
        return;
    // The run's state is cleared first, and then the parked farm moves back into `sim`, leaving
    // storedSim null. The farm goes on unless it had stopped with an error.
    leaderboard.Reset();
    ReplaceSimulation(std::exchange(storedSim, nullptr));
    sim->paused = sim->hasError;
}

std::optional<BlockTooltip> MainSim::UpdateHover(const FarmPointer& pointer, double time) {
    const Lock lock(lockSimulation);
    if (!sim)
        return std::nullopt;

    const auto hit =
        RaycastBlocks(sim->farm->grid.groundData, pointer.ray, pointer.sceneScale, VisibleDepth());
    const FarmHover::Result result =
        hover.Update(pointer, hit ? std::optional(hit->block) : std::nullopt, time);
    if (result == FarmHover::Result::BlockChanged)
        audio->PlayInterfaceSound(SoundEffectType::VoxelHoverChanged);
    // The hit can be read here without a check, as TooltipDue is only returned when a block was
    // passed in.
    return result == FarmHover::Result::TooltipDue ? DescribeBlock(*sim->farm, hit->block) : std::nullopt;
}

std::optional<MainSim::WorldHit> MainSim::Raycast(const engine::Ray& ray, const engine::Mat4& sceneScale,
                                                  std::optional<int> maxDepth) const {
    const std::optional<BlockHit> hit = Read([&](const Simulation& shown) {
        const GridManager& grid = shown.farm->grid;
        // Without a limit from the caller, the ray looks one layer beyond the deepest uncovered
        // one: with 2 uncovered, the limit is 3.
        return RaycastBlocks(grid.groundData, ray, sceneScale, maxDepth.value_or(grid.maxUncoveredDepth + 1));
    });
    if (!hit)
        return std::nullopt;
    return WorldHit{engine::TransformPoint(sceneScale, GridManager::CellToLocal(hit->block)),
                    engine::TransformPoint(sceneScale, GridManager::CellToLocal(hit->point))};
}

bool MainSim::ScheduleLeaderboardStart(const LeaderboardStartArgs& args) {
    // An unknown file throws before anything is noted, so an earlier request stays as it was. A
    // valid one replaces a request that has not been picked up yet.
    if (!codeFiles->Find(args.fileName))
        throw ExecuteException("error_file_not_found", {args.fileName});
    leaderboard.startLeaderboardNow = args;
    return true;
}

void MainSim::SetDirty() {
    // What happens on a second farm is never saved.
    if (!storedSim)
        dirty.store(true, std::memory_order_relaxed);
}

void MainSim::PlaySound(SoundEffectType sound, engine::Vec2i cell) {
    if (ShowsEffects() && sim)
        audio->EnqueueSound(sound, sim->farm->grid.CellToLocal(cell));
}

void MainSim::CrumbleEffect(engine::Vec3i block) {
    // An expected count limit below 1 turns the effect off, so that no block is recorded for it.
    if (ShowsEffects() && DesignConstants::Inst()->vfx.crumbleEffectExpectedCountLimit >= 1)
        RecordCrumble(block);
}

} // namespace qeld
