#include "docs/research/research_pages.h"

#include "content/catalogue/unlock_so.h"

namespace qeld {
namespace {

std::string_view PageFor(const UnlockSO& research, int level) {
    // The second expansion is the first that makes the farm more than a line.
    if (level == 2 && research.unlockName == "expand")
        return "docs/unlocks/expand_2.md";
    return level == 1 ? research.docs : std::string_view();
}

} // namespace

std::optional<std::string> ResearchPages::TakePageFor(const UnlockSO& research, int level) {
    const std::string_view page = PageFor(research, level);
    if (page.empty() || !opened.emplace(page).second)
        return std::nullopt;
    return std::string(page);
}

} // namespace qeld
