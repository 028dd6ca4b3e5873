/*
 * Keeps the upload history short and free of repeats, and guards the key of kept versions.
 */
#include "cloudsave/device/device_records.h"

#include <algorithm>

namespace qeld::cloudsave {

std::vector<std::string> LocalCopy::Remember(const std::vector<std::string>& history,
                                             const std::optional<std::string>& upload) {
    if (!upload)
        return history;
    std::vector<std::string> remembered;
    // With a history of a, b, c, d, uploading b gives a, c, d, b, while uploading e gives b, c, d,
    // e.
    std::ranges::copy_if(history, std::back_inserter(remembered),
                         [&](const auto& entry) { return entry != *upload; });
    remembered.push_back(*upload);
    if (remembered.size() > UPLOADS_REMEMBERED)
        remembered.erase(remembered.begin(), remembered.end() - UPLOADS_REMEMBERED);
    return remembered;
}

const std::string& KeptVersions::RequirePlayerKey(const std::optional<std::string>& playerKey) {
    if (!playerKey || playerKey->empty())
        throw ArgumentError("playerKey", "Kept versions belong to a named player.");
    // Refers to the caller's own string, so the argument must outlive the result.
    return *playerKey;
}

} // namespace qeld::cloudsave
