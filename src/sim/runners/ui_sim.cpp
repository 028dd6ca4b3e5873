/*
 * Runs a documentation example on a small farm of its own. SetupSim builds the farm, runs the
 * setup code to its end on the calling thread and leaves the farm paused; StartMainExecution then
 * starts the visible program, and Frame moves it on and notices when it has ended. The view is
 * held by a plain pointer, so it must outlive its use here or be dropped through DisableRendering.
 * Methods that hold the lock call others that take it again, which relies on the monitor being
 * reentrant.
 */
#include "sim/runners/ui_sim.h"

#include "content/catalogue/hat_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "engine/base/log.h"
#include "engine/base/ranges.h"
#include "engine/base/text/unicode.h"
#include "script/syntax/parser.h"
#include "sim/farm.h"
#include "sim/run/execution.h"
#include "sim/simulation.h"

#include <algorithm>
#include <chrono>

namespace qeld {
namespace {

// The setup holds up the frame, and a mistake in a page must not freeze the game.
constexpr std::chrono::seconds MAX_SETUP_REAL_TIME{2};
// Added to the current time before each step, so the goal stays ahead of the setup code however
// long it runs.
constexpr Duration SETUP_STRETCH = Duration::FromSeconds(1000);

// Research that raises a yield or an income stays at level 1, to keep the examples' numbers small.
std::vector<std::string> ExampleResearch(std::span<const std::string> excluded) {
    std::vector<std::string> research;
    for (const UnlockSO* unlock : ResourceManager::GetAllUnlocks()) {
        if (engine::Contains(excluded, unlock->unlockName))
            continue;
        // A multi-level unlock without a gainResource is saved at its highest level, for example 5
        // of 5. One with a gainResource, and watering, is saved by name alone.
        const bool raised =
            unlock->IsMultiUnlock() && unlock->gainResource.empty() && unlock->unlockName != "watering";
        research.push_back(raised ? SavedResearch::WithLevel(unlock->unlockName, unlock->maxUnlockLevel)
                                  : unlock->unlockName);
    }
    // Hats are added without regard to the excluded names.
    for (const HatSO* hat : ResourceManager::GetAllHats())
        research.push_back(hat->hatName);
    return research;
}

SimulationSetup FarmOf(const ExampleSetup& example) {
    return {.unlocks = ExampleResearch(example.excludeUnlocks),
            .items = example.items,
            .seed = example.seed,
            .actionOps = example.actionTicks,
            .operationOps = example.operationTicks,
            .world = {.worldSizeOverride = example.worldSize, .startingChunk = example.startingChunk}};
}

} // namespace

UISim::UISim(std::shared_ptr<CodeFiles> codeFiles) : ThreadedRunner(std::move(codeFiles), {}) {
    // There is no simulation yet, so the thread goes to sleep until SetupSim shows one.
    StartThread("DocsSimulation");
    Register();
}

UISim::~UISim() {
    Unregister();
    StopThread();
}

void UISim::SetupSim(ExampleSetup setup, IExampleView& view) {
    const Lock lock(lockSimulation);
    DisableRendering();
    example = std::move(setup);
    ShowSimulation(std::make_shared<Simulation>(this, FarmOf(example)));

    engine::CallLogged([this] { RunSetupCode(); });
    // Setup code that paused or ran out of time is still there. It has to go, because
    // StartMainExecution does nothing while a program exists.
    if (sim->execution)
        sim->StopProgramExecution();
    sim->paused = true;
    // Set only after the setup, so BlinkEffect drops whatever the setup code would have blinked.
    codeExample = &view;

    // Shown afresh, the farm has a goal at its own time and none of the setup's effects.
    ShowSimulation(sim);
}

void UISim::RunSetupCode() {
    sim->StartProgramExecution(
        std::make_shared<Execution>(*sim, Parser::Parse(example.setupCode), codeFiles));

    // A step gives up only this inner hold of the lock, so the thread stays out meanwhile.
    Lock lock(lockSimulation);
    const auto deadline = std::chrono::steady_clock::now() + MAX_SETUP_REAL_TIME;
    // A pause ends the loop too, since nobody could resume the setup code.
    while (sim->execution && !sim->paused) {
        if (std::chrono::steady_clock::now() > deadline)
            return engine::LogError("The setup code of an example did not end within {} s.",
                                    MAX_SETUP_REAL_TIME.count());
        sim->RunNextStep(sim->CurrentTime() + SETUP_STRETCH, lock, true);
    }
    if (sim->hasError)
        engine::LogError("The setup code of an example failed: {}",
                         engine::ToUtf8(GetLogger().GetOutputString()));
}

void UISim::StartMainExecution(std::shared_ptr<const Program> program) {
    const Lock lock(lockSimulation);
    // Without a farm, or while a program runs, the call has no effect and the log is kept.
    if (!sim || sim->execution)
        return;
    GetLogger().Clear();
    // A reference of our own, so that Frame can still read the last result after the simulation
    // has let go of the program.
    mainExecution = std::make_shared<Execution>(*sim, std::move(program), codeFiles);
    sim->StartProgramExecution(mainExecution);
    // The example's speeds are applied only here, so the setup code ran without them.
    sim->ChangeExecutionSpeed(example.executionSpeed);
    sim->diggingSpeedFactor = example.diggingSpeed;
    if (codeExample)
        codeExample->SetExecutionVisuals();
}

void UISim::StopMainExecution() {
    const Lock lock(lockSimulation);
    if (sim)
        sim->StopProgramExecution();
    // Forgetting the execution here keeps the next Frame from taking a stopped program for a
    // finished one and logging its result.
    FinishExample();
}

void UISim::FinishExample() {
    mainExecution.reset();
    // The pointer is cleared before the call, so the view is told once, even if it calls back into
    // this class.
    if (IExampleView* finished = std::exchange(codeExample, nullptr))
        finished->UnsetExecutionVisuals();
}

void UISim::DisableRendering() {
    const Lock lock(lockSimulation);
    // The view is forgotten without being called, unlike in FinishExample.
    mainExecution.reset();
    codeExample = nullptr;
    stepByStepMode = false;
    ReplaceSimulation(nullptr);
}

void UISim::Frame(float deltaTime) {
    const Lock lock(lockSimulation);
    // An execution that we hold but the simulation doesn't has ended since the last frame. Reading
    // sim before the null check relies on mainExecution being reset wherever the farm is removed.
    if (mainExecution && !sim->execution) {
        if (const auto result = mainExecution->LastResult(); result && example.printLastResult)
            GetLogger().Log(*result);
        FinishExample();
    }
    if (!sim)
        return;
    if (sim->execution && codeExample)
        codeExample->SetExecutionColor();
    AdvanceGoal(deltaTime);
    PublishFrame(sim->execution && (sim->paused || stepByStepMode));
}

bool UISim::IsExecuting() const {
    return Read([](const Simulation& shown) { return shown.IsExecuting(); });
}

std::optional<ItemBlock> UISim::GetInventory() const {
    // Empty when there is no farm, which differs from a farm that owns no items.
    return Read([](const Simulation& shown) { return std::optional(shown.farm->items); });
}

void UISim::BlinkEffect(std::shared_ptr<const Node> node) {
    if (codeExample && example.showCode)
        ThreadedRunner::BlinkEffect(std::move(node));
}

bool UISim::OnStepFailed(Simulation& failed) {
    // The farm may have been replaced while its step ran, and then the new one must be left alone.
    // The thread goes on in either case, ready for the next example.
    if (sim.get() == &failed) {
        mainExecution.reset();
        ReplaceSimulation(nullptr);
    }
    return true;
}

} // namespace qeld
