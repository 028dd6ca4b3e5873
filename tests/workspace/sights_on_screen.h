// What a player must still see, and reach, with windows open: the drone and every window's title bar.
#pragma once

#include "core/design_constants.h"
#include "driver/game_driver.h"
#include "render/effects/piggy/piggy_bank.h"
#include "sim/render_package.h"
#include "sim/runners/main_sim.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/screen_metrics.h"
#include "workspace/window/window.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

// Where the drone's picture draws a point of the drone, the centre of its body by default.
inline engine::Vec2 DroneOnScreen(GameDriver& game, engine::Vec3 ofDrone = engine::Vec3(0)) {
    const engine::Object& farm = *game.runtime->world.Root().FindDescendant("Farm");
    const engine::Transform& farmSpace = *farm.GetInChildren<PiggyBank>()->GetTransform().Parent();
    const RenderPackage& snapshot = *MainSim::Inst()->GetRenderPackage();
    const engine::Vec3 point = engine::TransformPoint(snapshot.droneMeshes.at(0).transform, ofDrone);
    return engine::Vec2(
        farm.GetInChildren<engine::Camera>()->CurrentView().WorldToScreen(farmSpace.TransformPoint(point)));
}

// The body and the hubs of its four propellers.
inline std::vector<engine::Vec2> DroneAndItsPropellersOnScreen(GameDriver& game) {
    const auto& design = DesignConstants::Inst()->farmRenderer;
    std::vector<engine::Vec2> points{DroneOnScreen(game)};
    for (const engine::Vec3& hub :
         {design.propellerOffset1, design.propellerOffset2, design.propellerOffset3, design.propellerOffset4})
        points.push_back(DroneOnScreen(game, hub));
    return points;
}

// Halfway from the body's centre up to its propellers' hubs: the drone bobs as it works, by a few pixels.
inline engine::Vec2 DronesUpperBodyOnScreen(GameDriver& game) {
    const auto& design = DesignConstants::Inst()->farmRenderer;
    const engine::Vec3 hubs = (design.propellerOffset1 + design.propellerOffset2 + design.propellerOffset3 +
                               design.propellerOffset4) /
                              4.0f;
    return DroneOnScreen(game, hubs * 0.5f);
}

// Of the windows on the screen; those wholly beyond it are where the player put them. "main", which the
// player types into and which never minimises for room, may hide the lower edge of the drone where a sideways
// phone's screen holds no place clear of it: its upper body stays in sight.
inline void ExpectTheDroneAndEveryTitleBarInSight(GameDriver& game, Workspace& workspace) {
    const std::vector<engine::Vec2> drone = DroneAndItsPropellersOnScreen(game);
    const engine::Vec2 upperBody = DronesUpperBodyOnScreen(game);
    for (const Window* window : workspace.OpenWindows()) {
        const engine::Rect header = window->HeaderWorldRect();
        if (!window->GetRect().WorldRect().Overlaps(ScreenSafeArea()))
            continue;
        EXPECT_EQ(
            workspace.GetOpenWindow(engine::Vec2(header.min.x + header.Width() * 0.4f, header.Center().y)),
            window)
            << window->windowName << "'s title bar is covered.";
        const auto sought = window->windowName == "main" ? std::span(&upperBody, 1) : std::span(drone);
        for (const engine::Vec2& point : sought) {
            EXPECT_FALSE(window->GetRect().WorldRect().Contains(point))
                << window->windowName << " hides the drone at " << point.x << ", " << point.y << ".";
        }
    }
}

// The bars and counters that stay over the windows. The counters' strip takes no finger between its items.
inline std::vector<engine::Rect> BarsOverTheWindows(Workspace& workspace) {
    std::vector<engine::Rect> bars;
    if (const std::optional<engine::Rect> items = workspace.hudCover.ResourceItems())
        bars.push_back(*items);
    for (const engine::Ref<engine::Object>& control : workspace.editFullscreenHideTargets) {
        if (!control || !control->IsActiveInHierarchy() || control->GetInChildren<ResourceBar>())
            continue;
        if (const engine::RectTransform* rect = engine::RectOf(*control);
            rect && !rect->WorldRect().IsEmpty())
            bars.push_back(rect->WorldRect());
    }
    return bars;
}

// Each docked chain from its top, as the windows are drawn.
inline std::vector<const Window*> WindowsBackToFront(Workspace& workspace) {
    std::vector<const Window*> stacked;
    for (const auto& child : workspace.container.Owner().Children()) {
        for (const Window* window = child->Get<Window>(); window; window = window->DockedChild())
            stacked.push_back(window);
    }
    return stacked;
}

// The windows of other chains drawn in front of the window, which hide its title bar where they lie over it.
inline std::vector<engine::Rect> WindowsInFrontOf(Workspace& workspace, const Window& window) {
    const auto top = [](const Window* link) {
        while (link->DockedParent())
            link = link->DockedParent();
        return link;
    };
    const std::vector<const Window*> stacked = WindowsBackToFront(workspace);
    std::vector<engine::Rect> front;
    for (auto at = std::ranges::find(stacked, &window); at != stacked.end(); ++at) {
        if (top(*at) != top(&window))
            front.push_back((*at)->GetRect().WorldRect());
    }
    return front;
}

// Whether a square of the header, as tall as it is, lies along `along` clear of `over`. One that lies against
// a bar or a window, as a header on a crowded screen does, is clear of it, whatever the sums leave of a hair
// between them.
inline bool GrabAlong(const engine::Rect& header, const engine::Rect& along,
                      std::span<const engine::Rect> over) {
    const float grab = header.Height();
    // Along the title bar, at its end, and just beside each of them, where a gap beside it may begin or end.
    std::vector<float> starts;
    for (float x = along.min.x; x + grab <= along.max.x + 0.5f; x += grab / 2)
        starts.push_back(x);
    starts.push_back(along.max.x - grab);
    for (const engine::Rect& other : over) {
        starts.push_back(other.max.x);
        starts.push_back(other.min.x - grab);
    }
    return std::ranges::any_of(starts, [&](float x) {
        const engine::Rect square{{x, along.min.y}, {x + grab, along.max.y}};
        return x >= along.min.x && x + grab <= along.max.x + 0.5f &&
               std::ranges::none_of(
                   over, [&](const engine::Rect& other) { return other.Overlaps(square.Expanded(-0.5f)); });
    });
}

// A finger can take the title bar: a square of it on the screen, clear of the bars and of the windows
// `inFront`.
inline bool TitleBarCanBeGrabbed(Workspace& workspace, const Window& window,
                                 std::span<const engine::Rect> inFront = {}) {
    const engine::Rect header = window.HeaderWorldRect();
    const engine::Rect onScreen = header.Intersection(ScreenSafeArea().Expanded(0.5f));
    if (onScreen.IsEmpty() || onScreen.Height() < header.Height() - 1)
        return false;
    std::vector<engine::Rect> bars = BarsOverTheWindows(workspace);
    std::ranges::copy(inFront, std::back_inserter(bars));
    return GrabAlong(header, onScreen, bars);
}

// The windows `inFront` leave a square of the title bar clear somewhere along it, on the screen or past its
// edge, where a pan may have taken it.
inline bool TitleBarLeftAGrab(const Window& window, std::span<const engine::Rect> inFront) {
    const engine::Rect header = window.HeaderWorldRect();
    return GrabAlong(header, header, inFront);
}

// Whether a window of `inFront` lies over a run button of the window, where it runs code: a finger that taps
// there starts nothing. One that the window shows with no run button is never covered.
inline bool RunButtonsCovered(const Window& window, std::span<const engine::Rect> inFront) {
    const auto* runnable = window.Content<IRunnableWindowContent>();
    if (!runnable)
        return false;
    for (const engine::RectTransform* button : runnable->RunButtons()) {
        if (!button || !button->Owner().IsActiveInHierarchy())
            continue;
        const engine::Rect place = button->WorldRect().Expanded(-0.5f);
        if (std::ranges::any_of(inFront, [&](const engine::Rect& other) { return other.Overlaps(place); }))
            return true;
    }
    return false;
}

} // namespace qeld
