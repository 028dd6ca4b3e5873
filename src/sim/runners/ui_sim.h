#pragma once

#include "core/item_block.h"
#include "engine/base/singleton.h"
#include "sim/runners/threaded_runner.h"

#include <string>
#include <vector>

namespace qeld {

class Execution;
class Program;

// The farm and the pace of one runnable example.
struct ExampleSetup {
    ItemBlock items{};
    std::u16string setupCode{};                // prepares the farm, unseen and at once
    std::vector<std::string> excludeUnlocks{}; // all other research is there
    engine::Vec2i worldSize{0};
    int startingChunk = 0;
    int seed = -1;
    double executionSpeed = 1;
    double diggingSpeed = 1;
    double actionTicks = 200;
    double operationTicks = 1;
    bool showCode = true; // so its executed nodes are highlighted
    bool printLastResult = false;
};

// An example on its page. It is called on the main thread.
class IExampleView {
public:
    virtual ~IExampleView() = default;

    virtual void SetExecutionVisuals() = 0;
    virtual void UnsetExecutionVisuals() = 0;
    // Every frame while it runs.
    virtual void SetExecutionColor() = 0;
};

// The small farm on which the documentation's examples run, one at a time, beside the player's
// farm and without ever waiting for it. The methods are for the main thread.
class UISim final : public ThreadedRunner, public engine::Singleton<UISim> {
public:
    static constexpr int RENDER_LAYER = 7;

    // Examples import from `codeFiles`, which may be null.
    explicit UISim(std::shared_ptr<CodeFiles> codeFiles = nullptr);
    ~UISim() override;

    // Builds the example's farm, runs its setup code and leaves the farm paused. The view is used
    // until its program ends, or until the next SetupSim, StopMainExecution or DisableRendering.
    void SetupSim(ExampleSetup setup, IExampleView& view);
    // Does nothing without a farm, or while a program runs.
    void StartMainExecution(std::shared_ptr<const Program> program);
    void StopMainExecution();
    // Drops the farm. The last snapshot stays.
    void DisableRendering();

    // Once per frame, before the farm is drawn.
    void Frame(float deltaTime);

    bool IsExecuting() const;
    // None without a farm.
    std::optional<ItemBlock> GetInventory() const;

    int RenderLayer() const override { return RENDER_LAYER; }
    void SetStepByStepMode(bool stepByStep) override { stepByStepMode = stepByStep; }
    void CrumbleEffect(engine::Vec3i block) override { RecordCrumble(block); }
    void BlinkEffect(std::shared_ptr<const Node> node) override;

private:
    bool OnStepFailed(Simulation& failed) override;
    void RunSetupCode();
    void FinishExample();

    ExampleSetup example;
    IExampleView* codeExample = nullptr;
    std::shared_ptr<Execution> mainExecution; // kept past its end, for its last result
    bool stepByStepMode = false;              // only marks the drone; examples are never stepped
};

} // namespace qeld
