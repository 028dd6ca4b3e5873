#pragma once

#include "cloudsave/configuration.h"
#include "cloudsave/service/cloud_save_service.h"
#include "engine/base/files/file_system.h"
#include "platform/mobile_settings.h"
#include "platform/sign_in/player_sign_in.h"

#include <memory>

namespace qeld {

// The cloud save service of a device: over the player's saved games on the platform's game service, which
// on this machine is the stand-in service's folder, and over the device's own storage, clock and install
// identity unless the configuration gives others. It never builds the development store. A switched-off
// service is a ServiceDisabledException; an invalid configuration fails with its first problem. The sign-in
// must outlive the service.
std::shared_ptr<cloudsave::ICloudSaveService> CreateCloudSave(const MobileSettings& settings,
                                                              cloudsave::CloudSaveConfiguration configuration,
                                                              PlayerSignIn& signIn,
                                                              engine::Path serviceFolder, EPlatform platform);

} // namespace qeld
