#pragma once

#include "cloudsave/sync/kept_versions.h"
#include "cloudsave/sync/set_aside.h"

#include <memory>
#include <string>

// A store call may run on past the service that lent it a set-aside, and settle a conflict on its own even
// then. The version it let go exists nowhere else, so it is still kept on the device: this takes the rounds
// of a service that is gone for as long as any of its calls can still hand one over.
namespace qeld::cloudsave {

// Main thread, while a world runs the tasks. Ends once the inbox is empty and no set-aside is left.
void KeepRoundsAfterTheService(std::shared_ptr<SetAsideInbox> rounds,
                               std::shared_ptr<CloudSaveKeptVersions> kept, std::string documentName);

} // namespace qeld::cloudsave
