#pragma once

namespace qeld {

// Which part of the game a leaderboard or a research belongs to.
enum class ContentGroup { base, underground };

} // namespace qeld
