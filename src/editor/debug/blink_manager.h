#pragma once

#include "editor/debug/blink_queue.h"
#include "engine/base/math/color.h"
#include "engine/base/singleton.h"
#include "engine/scene/component.h"

namespace qeld {

class CodeWindow;
class Workspace;

// Shows in the code what a program is doing: executed words flash and fade, the lines of pending calls are
// lit, and while stepping so is the line about to run, which the editor follows from window to window.
class BlinkManager : public engine::Component, public engine::Singleton<BlinkManager> {
public:
    explicit BlinkManager(Workspace& workspace) : workspace(workspace) { Register(); }
    ~BlinkManager() override { Unregister(); }

    // Shared, because a runner's thread may still be using it when the scene ends.
    const std::shared_ptr<BlinkQueue> queue = std::make_shared<BlinkQueue>();

    // Every code window enters itself; one that is gone drops out.
    void Watch(CodeWindow& window);

protected:
    void LateUpdate() override;

private:
    CodeWindow* WindowOf(const Node& node) const;
    void FollowStep(const NodeRef& node);
    void DrawWord(const Node& node, const engine::Color& color) const;
    void DrawLine(const Node& node, const engine::Color& color) const;
    void DrawPendingCalls(const engine::Color& color);

    Workspace& workspace;
    std::vector<engine::Ref<CodeWindow>> windows;
    NodeRef lastScrolledNode;
    engine::Ref<CodeWindow> lastExecutedWindow;

    // Reused from frame to frame.
    std::vector<BlinkQueue::Flash> flashes;
    std::vector<const Node*> visitedFunctions;
};

} // namespace qeld
