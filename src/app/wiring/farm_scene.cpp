#include "app/wiring/farm_scene.h"

#include "app/wiring/farm_sound.h"
#include "content/catalogue/resource_manager.h"
#include "core/timer_manager.h"
#include "engine/base/files/file_system.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "platform/companion/ipc.h"
#include "platform/platform_manager.h"
#include "sim/achievements.h"
#include "sim/runners/main_sim.h"
#include "sim/runners/ui_sim.h"

namespace qeld {
namespace {

using engine::Time;

// Gives the runners and the timers, which know no scene, a life and a frame in one. The hats that the
// achievements earn go to the player's farm while it lives.
class FarmRunners : public engine::Component {
public:
    explicit FarmRunners(AchievementsState& achievements) : achievements(achievements) {
        const std::scoped_lock lock(achievements.mutex);
        achievements.grantHat = [this](const HatSO& hat) { mainSim.UnlockHat(hat); };
    }
    FarmRunners(const FarmRunners&) = delete;
    ~FarmRunners() override {
        const std::scoped_lock lock(achievements.mutex);
        achievements.grantHat = nullptr;
    }

    void Update() override {
        timers.Update(Time::Now(), Time::DeltaTime());
        if (mainPiggyBank && documentationPiggyBank) {
            mainSim.SetPiggyBankPosition(mainPiggyBank->Position());
            uiSim.SetPiggyBankPosition(documentationPiggyBank->Position());
        }
        mainSim.Frame(Time::DeltaTime(), Time::Now());
        uiSim.Frame(Time::DeltaTime());
    }

    engine::Ref<PiggyBank> mainPiggyBank;
    engine::Ref<PiggyBank> documentationPiggyBank;
    TimerManager timers{Time::Now()};
    MainSim mainSim{engine::FileSystem::DataFolder()};
    UISim uiSim{mainSim.codeFiles};

private:
    AchievementsState& achievements;
};

// The builtin tap reaches the companion apps of a desktop; the tap outlives the channel, since the
// simulation thread may still raise one while the scene goes.
void AddCompanionChannel(engine::Object& root, MainSim& mainSim) {
    const auto tap = std::make_shared<PendingTap>();
    mainSim.onTap = [tap] { tap->Raise(); };
    root.CreateChild("Ipc").Add<Ipc>(tap, engine::Device::Inst()->services.companionFolder,
                                     std::vector{EPlatform::Android});
}

} // namespace

Farms BuildFarms(engine::Object& root, const WorldVisibility& visibility, AchievementsState& achievements) {
    ResourceManager::LoadAll();
    auto& runners = root.CreateChild("FarmRunners").Add<FarmRunners>(achievements);
    const FarmStage stage =
        BuildFarmStage(root, runners.mainSim, runners.uiSim, visibility, PlatformManager::UsesMobileLayout());
    runners.mainPiggyBank = stage.main.piggyBank;
    runners.documentationPiggyBank = stage.documentation.piggyBank;
    AddFarmSound(root, runners.mainSim, stage.main);
    AddCompanionChannel(root, runners.mainSim);
    return {runners.mainSim, runners.uiSim, stage};
}

} // namespace qeld
