#pragma once

#include "core/sound_effect_type.h"
#include "core/vfx_call.h"
#include "engine/base/math/math.h"

#include <memory>
#include <optional>

namespace qeld {

class Logger;
class Node;
struct LeaderboardStartArgs;
struct RenderPackage;

// What a simulation asks of the side that shows it. The defaults show nothing, so a runner without
// a screen needs only a log.
//
// The simulation calls with its lock held, except for GetLogger, RecordsAchievements and SignalTap.
class ISimRunner {
public:
    virtual ~ISimRunner() = default;

    virtual Logger& GetLogger() = 0;

    // For the view, on the main thread. Null until there is something to show.
    virtual const RenderPackage* GetRenderPackage() const { return nullptr; }
    virtual int RenderLayer() const { return 0; }
    // Whether this is the player's own farm, which fills the screen behind the windows.
    virtual bool IsPlayersFarm() const { return false; }
    // Whether the game menu lies over the farm, so that no pointer reaches it.
    virtual bool IsBehindMenu() const { return false; }
    // The block under the pointer, drawn highlighted.
    virtual std::optional<engine::Vec3i> HoveredBlock() const { return std::nullopt; }

    // Simulated seconds per real second. The default is too fast for anyone to watch.
    virtual double TimeFactor() const { return MAX_TIME_FACTOR; }
    virtual void SetTimeFactor(double /*factor*/) {}
    virtual void SetStepByStepMode(bool /*stepByStep*/) {}

    // Multiplies every yield.
    virtual int HarvestFactor() const { return 1; }
    virtual bool RecordsAchievements() const { return false; }
    virtual engine::Vec3 PiggyBankPosition() const { return engine::Vec3(0); }

    // False when this runner has no second farm to offer. Throws a script error for an unknown file.
    virtual bool ScheduleLeaderboardStart(const LeaderboardStartArgs& /*args*/) { return false; }

    // The farm has changed in a way that a save would keep.
    virtual void SetDirty() {}
    // A program has called `tap()`.
    virtual void SignalTap() {}
    virtual void BlinkEffect(std::shared_ptr<const Node> /*node*/) {}

    virtual void PlaySound(SoundEffectType /*sound*/, engine::Vec2i /*cell*/) {}
    virtual void PlayEffect(VFXCall /*call*/) {}
    virtual void CollectItemEffect(int /*itemId*/, engine::Vec3 /*localPos*/) {}
    virtual void CrumbleEffect(engine::Vec3i /*block*/) {}
    virtual void SlideBlockEffect(engine::Vec2i /*source*/, engine::Vec2i /*target*/) {}
    virtual void SlideAndPopBlockEffect(engine::Vec2i /*source*/, engine::Vec2i /*target*/,
                                        int /*targetDepth*/, int /*lifetimeCount*/) {}
    virtual void DelayedPopBlockEffect(engine::Vec3i /*block*/, float /*delay*/,
                                       engine::Vec3 /*popVelocity*/) {}

    static constexpr double MIN_TIME_FACTOR = 0.01;
    static constexpr double MAX_TIME_FACTOR = 1'000'000;
};

} // namespace qeld
