#pragma once

#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"
#include "script/runtime/logger.h"

namespace qeld {

class CodeInputField;

// Shows a farm's log as it is written, refreshed at most once a frame.
class OutputText : public engine::Widget {
public:
    // The log must outlive the last frame.
    static OutputText& AddTo(engine::Node node, Logger& log);
    OutputText(CodeInputField& field, Logger& log);

    void CoupleToSim();
    // It keeps showing what the log holds now.
    void DecoupleFromSim();

protected:
    void Update() override;

private:
    engine::Ref<CodeInputField> field;
    Logger& log;
    std::shared_ptr<Logger::Listener> listener;
    // Shared with the listener, which a simulation thread may still be calling when this view is gone.
    std::shared_ptr<std::atomic<bool>> dirty = std::make_shared<std::atomic<bool>>(false);
};

} // namespace qeld
