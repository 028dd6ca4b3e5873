#pragma once

#include "engine/canvas/widget.h"
#include "engine/scene/task.h"
#include "script/runtime/logger.h"

namespace qeld {

class ButtonRow;
class Workspace;

// The button that pops up when the player's program logs a warning, and shrinks away when the log is cleared.
// Pressing it opens the page that shows the output. While it is down its scale is zero.
class WarningIcon : public engine::Widget {
public:
    // It leads the row.
    static WarningIcon& AddTo(ButtonRow& row, Workspace& workspace, Logger& log);
    WarningIcon(Workspace& workspace, Logger& log);

    // Visible, or about to be.
    bool IsUp() const { return *wanted; }
    void Pressed();

protected:
    void Update() override;
    void OnDisable() override;

private:
    Workspace& workspace;
    // The log's listener writes it on the simulation's thread, maybe still when the icon is gone.
    std::shared_ptr<std::atomic<bool>> wanted = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<Logger::Listener> listener;
    bool shown = false;
    engine::Task<> animation;
};

} // namespace qeld
