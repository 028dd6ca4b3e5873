#include "platform/cloud_save/cloud_save_factory.h"

#include "cloudsave/device/clock_and_install.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/store/play_games_store.h"
#include "cloudsave/store/stand_in_saved_games.h"
#include "engine/device/device.h"
#include "platform/sign_in/cloud_save_sign_in.h"

namespace qeld {

std::shared_ptr<cloudsave::ICloudSaveService>
CreateCloudSave(const MobileSettings& settings, cloudsave::CloudSaveConfiguration configuration,
                PlayerSignIn& signIn, engine::Path serviceFolder, EPlatform platform) {
    if (!settings.enableCloudSave)
        throw ServiceDisabledException("Cloud save", "EnableCloudSave");
    configuration.Validate();
    // Every upload's envelope names this device as its owner calls it, so that the cards of another device
    // can tell whose save it holds.
    if (!configuration.installIdentity)
        configuration.installIdentity =
            std::make_shared<cloudsave::FileCloudSaveInstallIdentity>(cloudsave::CloudSaveRootFolder(), [] {
                engine::Device* device = engine::Device::Inst();
                return device ? device->services.Name() : std::string();
            });
    // Each call reaches the saved games of the player signed in when it is made.
    auto client = std::make_shared<cloudsave::StandInSavedGames>(std::move(serviceFolder), [&signIn] {
        const auto& player = signIn.Player();
        return player && signIn.IsSignedIn() ? player->playerId : std::string();
    });
    return std::make_shared<cloudsave::CloudSaveServiceCore>(
        std::move(configuration), std::make_shared<CloudSaveSignInOf>(signIn),
        std::make_shared<cloudsave::PlayGamesStore>(std::move(client)), platform);
}

} // namespace qeld
