#pragma once

#include "docs/markdown/blocks.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"
#include "engine/scene/task.h"
#include "sim/runners/ui_sim.h"

namespace qeld {

class CodeWindow;
class ExamplePicture;
class ExampleStage;
class OutputText;

// A program on a page that the reader can run on the documentation's own farm: its code with a button, and
// as its settings ask, a picture of that farm and what the program prints. Starting one ends any other.
class CodeExample : public engine::Widget, public engine::IHoverHandler, private IExampleView {
public:
    static CodeExample& AddTo(engine::Node node, ExampleStage& stage, ExampleBlock block);
    CodeExample(ExampleStage& stage, ExampleBlock block);

    // Starts the example, or stops it while it runs.
    void OnPressExecute();
    // Only for one that plays by itself.
    void RestartExecution();

    bool IsExecuting() const;
    // Null while there is none to press.
    engine::RectTransform* ExecuteButton() const;

    void OnPointerEnter(engine::PointerEvent&) override { RestartExecution(); }

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddPicture(engine::Node node);
    void AddCodeRow(engine::Node row);

    bool IsActiveExample() const;
    bool IsInView() const;
    void StartExecution();
    engine::Task<> UnfoldAndRun();
    void RevealPicture();
    void TakeFarm();
    void Interrupt();

    void SetExecutionVisuals() override;
    void UnsetExecutionVisuals() override;
    void SetExecutionColor() override;

    engine::Ref<ExampleStage> stage;
    ExampleBlock block;

    engine::Ref<CodeWindow> codeWindow;
    // The settings may leave these out.
    engine::Ref<ExamplePicture> picture;
    engine::Ref<OutputText> outputText;

    engine::Task<> starting;
    // The farm's items when this example last had it.
    ItemBlock lastItems;
};

} // namespace qeld
