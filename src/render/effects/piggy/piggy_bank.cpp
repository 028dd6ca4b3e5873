#include "render/effects/piggy/piggy_bank.h"

#include "engine/gfx/renderer.h"
#include "engine/scene/time.h"
#include "render/farm/propeller_blur.h"
#include "render/farm_assets.h"
#include "render/world_visibility.h"
#include "sim/sim_runner.h"
#include "ui/input/game_input.h"
#include "ui/input/input_module.h"
#include "ui/input/touch_controller.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float SWELL_SCALE = 1.2f;
constexpr Vec3 ROTOR_OFFSETS[] = {{0, 0.6f, 0.2f}, {0, -0.6f, 0.2f}};
constexpr float ROTOR_SCALE = 0.75f;
// To the north-west of the first cell.
constexpr Vec2 START{1.3f, 0.6f};

void AddMesh(Object& object, MeshId mesh, MaterialPtr material) {
    auto& renderer = object.Add<MeshRenderer>();
    renderer.mesh = MeshOf(mesh);
    renderer.material = std::move(material);
}

} // namespace

PiggyBank::PiggyBank(const ISimRunner& simRunner, const WorldVisibility& visibility, Camera& camera)
    : simRunner(simRunner), isMainWorld(simRunner.IsPlayersFarm()), visibility(visibility), camera(camera) {
    // Nothing damps the pull to the origin. At this speed it circles the first cell instead of hiding it.
    const auto& design = DesignConstants::Inst()->piggyBank;
    flight.position = Vec3(START, design.hoverHeight);
    flight.velocity = Vec2(-START.y, START.x) * std::sqrt(design.acceleration);
}

void PiggyBank::OnCreated() {
    const FarmAssets& assets = FarmAssets::Get();
    AddMesh(Owner(), MeshId("Props/piggy_bank"), assets.unclampedPaletteMaterial);
    for (const Vec3& offset : ROTOR_OFFSETS) {
        Object& rotor = Owner().CreateChild("Propeller");
        rotor.GetTransform().SetLocalPosition(offset);
        rotor.GetTransform().SetLocalScale(Vec3(ROTOR_SCALE));
        AddMesh(rotor, assets.propellerMesh, assets.propellerMaterial);
        rotor.Add<PropellerBlur>();
    }
    Pose();
}

void PiggyBank::Update() {
    if (isMainWorld && (visibility.worldHidden || simRunner.IsBehindMenu()))
        ForgetPointer();
    const RenderPackage* package = simRunner.GetRenderPackage();
    if (!package || (isMainWorld && visibility.worldHidden))
        return;
    flight.Step(DesignConstants::Inst()->piggyBank, *package, PointerAtOwnHeight(), Time::DeltaTime());
    Pose();
    swellTime = std::min(swellTime + Time::DeltaTime(), SWELL_SECONDS);
}

std::optional<Vec2> PiggyBank::PointerAtOwnHeight() {
    // The documentation's farm is a picture in a window, which screen points say nothing about. The menu
    // lies over the player's farm, and its pointer is on the buttons.
    if (!isMainWorld || simRunner.IsBehindMenu())
        return std::nullopt;
    const TouchController* touch = TouchController::Inst();
    if (CustomStandaloneInputModule::LastPointerInput() == InputSource::Mouse) {
        const Vec2 mouse = GameInput::PointerPosition();
        if (mouse != restingMouse) {
            restingMouse.reset();
            lastPointerPosition = mouse;
        }
    } else if (touch && touch->PressActive()) {
        lastPointerPosition = touch->ScreenPosition();
    }
    if (!lastPointerPosition)
        return std::nullopt;

    const Ray ray = camera->CurrentView().ScreenPointToRay(*lastPointerPosition);
    const std::optional<float> distance = Plane::Through(GetTransform().Position(), {0, 0, 1}).Raycast(ray);
    if (!distance)
        return std::nullopt;
    return Vec2(GetTransform().Parent()->InverseTransformPoint(ray.PointAt(*distance)));
}

// The pointer that pressed Play would otherwise keep it over a small farm, where the button was.
void PiggyBank::ForgetPointer() {
    lastPointerPosition.reset();
    restingMouse = GameInput::PointerPosition();
}

void PiggyBank::Pose() {
    const float swell = std::sin(PI * swellTime / SWELL_SECONDS);
    GetTransform().SetLocalPosition(flight.position);
    GetTransform().SetLocalRotation(flight.rotation);
    GetTransform().SetLocalScale(Vec3(Lerp(1.f, SWELL_SCALE, swell)));
}

} // namespace qeld
