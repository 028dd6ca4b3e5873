#pragma once

#include "cloudsave/device/device_records.h"
#include "engine/base/files/file_system.h"

#include <optional>
#include <string>

// How qeld-cloud prints what a device and the stand-in service hold of one document.
namespace qeld::cloudsave::tool {

std::string Short(std::string_view hash);
void ShowOwner(const std::optional<OwnerPointer>& pointer);
void ShowCopy(const std::optional<std::string>& key, const std::optional<LocalCopy>& copy);
void ShowKept(const std::optional<KeptVersions>& kept);
// What the player's saved games in the service folder hold, current version first, settling nothing.
void ShowCloud(const engine::Path& service, const std::optional<std::string>& player,
               const std::string& document);

} // namespace qeld::cloudsave::tool
