#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace qeld {

struct UnlockSO;

// Remembers which pages about research the player has been shown, so that each opens by itself only once.
class ResearchPages {
public:
    void MarkOpened(std::string_view page) { opened.emplace(page); }

    // The page that reaching this level brings, unless it has opened before. It then counts as opened.
    std::optional<std::string> TakePageFor(const UnlockSO& research, int level);

private:
    std::set<std::string, std::less<>> opened;
};

} // namespace qeld
