#pragma once

#include "engine/gfx/camera.h"
#include "engine/gfx/shading.h"
#include "render/camera/camera_controller.h"
#include "render/effects/piggy/piggy_bank.h"
#include "render/farm/farm_renderer.h"

namespace qeld {

// The warm morning sun from the south-west, under a cool sky.
engine::Sun MorningSun();

// The objects that show one farm.
struct FarmView {
    // Carries the renderer and the effects; the rest is below it.
    engine::Object& root;
    // Its local space is farm space.
    engine::Object& sceneScaler;
    engine::Camera& camera;
    FarmRenderer& renderer;
    PiggyBank& piggyBank;
};

struct FarmStage {
    FarmView main;
    CameraController& cameraController;
    // Its camera is off until ShowExample.
    FarmView documentation;
};

// Builds both farms' views and lights the world. The runners and the visibility must outlive the scene's
// last frame.
FarmStage BuildFarmStage(engine::Object& scene, const ISimRunner& mainRunner,
                         const ISimRunner& documentationRunner, const WorldVisibility& visibility,
                         bool usesMobileLayout);

// Lets the documentation's camera draw into a picture; none switches it off. At a `cameraPosition` of zero
// it frames a farm of `worldSize` cells; from there x is right, y up and z forward, in cells.
void ShowExample(engine::Camera& documentationCamera, engine::TexturePtr picture, engine::Vec2i worldSize,
                 engine::Vec3 cameraPosition);

} // namespace qeld
