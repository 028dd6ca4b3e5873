#include "app/wiring/interface_services.h"

#include "app/run_state.h"
#include "app/wiring/game_service_screens.h"
#include "content/catalogue/resource_manager.h"
#include "core/localization/localizer.h"
#include "engine/base/files/preferences.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/object.h"
#include "platform/platform_manager.h"
#include "sim/achievements.h"
#include "ui/input/input_module.h"
#include "ui/input/touch_controller.h"
#include "ui/options/display_options.h"
#include "ui/options/option_effects.h"
#include "ui/options/vsync_fallback.h"
#include "ui/panels/warning_popup.h"
#include "ui/panels/window_stack.h"
#include "ui/scale/ui_scale.h"
#include "ui/theme/theme_manager.h"

namespace qeld {
namespace {

// The handler keeps the stats on a phone. Achievements lets go of it before the handler is released, which
// is why this comes before the platform manager, whose handler exists only from its creation on.
class StatsStoreLink : public engine::Component {
protected:
    void Start() override { Achievements::SetStore(PlatformManager::Handler()); }
    void OnApplicationQuit() override { Achievements::SetStore(nullptr); }
    void OnDestroy() override { Achievements::SetStore(nullptr); }
};

} // namespace

void StartInterfaceServices(engine::Object& persistent, engine::Preferences& preferences, RunState& run) {
    engine::Object& platform = persistent.CreateChild("PersistentPlatform");
    platform.Add<StatsStoreLink>();
    IServiceScreens& serviceScreens = platform.Add<GameServiceScreens>();
    platform.Add<PlatformManager>(PlatformPorts{&preferences, &serviceScreens, &run.cloudHooks});
    ResourceManager::SetPlatform(PlatformManager::CurrentPlatform());
    persistent.CreateChild("VSyncFallback").Add<VSyncFallback>();
    engine::Object& input = persistent.CreateChild("Input");
    input.Add<CustomStandaloneInputModule>();
    input.Add<TouchController>();

    // Loaded here and now, so that no simulation thread is ever the first to ask.
    run.texts.onMobile = PlatformManager::IsMobile();
    if (engine::Graphics* graphics = engine::Graphics::Inst())
        graphics->qualityLevels = engine::QualityLevels(DisplayOptions::QualityLevels());
    OptionHolder::LoadOptions();
    // A first start has no file whose loading would have chosen it.
    if (engine::Graphics* graphics = engine::Graphics::Inst(); graphics && !graphics->qualityLevels.Current())
        OptionEffects::ApplyQualityLevel();
    OptionEffects::LoadLanguage();
    if (UIScale::Applies())
        engine::LogInfo("{}", UIScale::Describe());
}

void AddSceneInterface(engine::Object& root) {
    root.CreateChild("ThemeManager").Add<ThemeManager>();
    root.CreateChild("WarningPopup").Add<WarningPopup>();
}

} // namespace qeld
