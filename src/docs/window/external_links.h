#pragma once

#include <string_view>

namespace qeld {

// Follows a link that leads out of the game: "https://..." to the browser, and "persistent_data_path/..." to
// a place in the data folder. One that would leave that folder opens nothing. False for every other link.
bool OpenExternalLink(std::string_view link);

} // namespace qeld
