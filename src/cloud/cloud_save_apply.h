#pragma once

#include "cloudsave/records/bytes.h"
#include "saves/files/downloaded_bundle.h"

#include <string_view>

namespace qeld {

// A version that a sync brought down, written into one device's slot folders as the game answers the cloud
// save library. A bundle that may not be written is refused for good (cloudsave::SaveFileRefused), so that
// the device's next save goes up over it; one of a newer game is not (DirectoryBundle::NewerBundleError),
// since an update reads it. A disk that fails throws engine::IoError, with the state reached left for the
// next apply or the next start to complete. Holds no state, so it may run on a worker.
AppliedBundle ApplyCloudSave(const SaveFolders& folders, const cloudsave::SharedBytes& payload,
                             std::string_view activeSlot);

} // namespace qeld
