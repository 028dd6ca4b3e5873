#pragma once

#include "driver/game_test.h"
#include "workspace/window/window_face.h"
#include "workspace/window/window_frame.h"
#include "workspace/workspace.h"

namespace qeld {

// The played game with no window open, at zoom 1.
template <class Game>
class EmptyWorkspace : public Game {
protected:
    using Vec2 = engine::Vec2;

    static constexpr Vec2 TEMPLATE_MIN_SIZE{300, 120};
    // On a phone or tablet a window's face, and so its frame, is larger than its template.
    static Vec2 MinSize() { return TEMPLATE_MIN_SIZE * WindowFace::FloatingScale(); }

    void SetUp() override {
        Game::SetUp();
        workspace = this->Scene().template GetInChildren<Workspace>();
        for (Window* window : workspace->OpenWindows())
            window->Close();
        // Past the framing that Play starts with.
        this->Wait(1);
        workspace->view.SetZoom(1);
        this->Step();
    }

    // A frame without content, whose top left corner lies at a screen point.
    Window& OpenFrame(std::string name, Vec2 screenCorner) {
        const WindowTemplate build = [](engine::Node container) -> Window& {
            return BuildWindowFrame(container, {.minSize = TEMPLATE_MIN_SIZE}).window;
        };
        Window& window =
            workspace->OpenWindow(build, std::move(name), workspace->container.ToLocal(screenCorner), {});
        this->Step(2);
        return window;
    }

    static Vec2 TitleOf(const Window& window) { return window.GetRect().ToWorld({40, -25}); }
    static Vec2 CornerOf(const Window& window) { return window.GetRect().ToWorld(Vec2(0)); }
    static engine::Object& PartOf(const Window& window, std::string_view name) {
        return *window.Owner().FindDescendant(name);
    }
    void DropOnto(const Window& window, const Window& target) {
        this->Drag(TitleOf(window), TitleOf(target) - TitleOf(window));
    }

    engine::Ref<Workspace> workspace;
};

using TabletWorkspace = EmptyWorkspace<TabletGame>;
using PhoneWorkspace = EmptyWorkspace<PhoneGame>;

MATCHER_P2(IsNear, expected, tolerance, "") {
    *result_listener << arg.x << ", " << arg.y << " against " << expected.x << ", " << expected.y;
    return glm::distance(arg, expected) <= tolerance;
}

} // namespace qeld
