// What a player must still see, and reach, with windows open: the drone and every window's title bar.
#pragma once

#include "core/design_constants.h"
#include "driver/game_driver.h"
#include "render/effects/piggy/piggy_bank.h"
#include "sim/render_package.h"
#include "sim/runners/main_sim.h"
#include "workspace/screen_metrics.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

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

} // namespace qeld
