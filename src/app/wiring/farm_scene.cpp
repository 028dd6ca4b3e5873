#include "app/wiring/farm_scene.h"

#include "app/wiring/farm_sound.h"
#include "content/catalogue/resource_manager.h"
#include "core/timer_manager.h"
#include "engine/base/files/file_system.h"
#include "engine/scene/time.h"
#include "platform/platform_manager.h"
#include "sim/runners/main_sim.h"
#include "sim/runners/ui_sim.h"

namespace qeld {
namespace {

using engine::Time;

// Gives the runners and the timers, which know no scene, a life and a frame in one.
class FarmRunners : public engine::Component {
public:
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
};

} // namespace

Farms BuildFarms(engine::Object& root) {
    ResourceManager::LoadAll();
    auto& runners = root.CreateChild("FarmRunners").Add<FarmRunners>();
    const FarmStage stage =
        BuildFarmStage(root, runners.mainSim, runners.uiSim, PlatformManager::UsesMobileLayout());
    runners.mainPiggyBank = stage.main.piggyBank;
    runners.documentationPiggyBank = stage.documentation.piggyBank;
    AddFarmSound(root, runners.mainSim, stage.main);
    return {runners.mainSim, runners.uiSim, stage};
}

} // namespace qeld
