/*
 * Filters the catalogue, links each research to its parent by name and sorts the siblings. A
 * node's number is its place in the filtered list, so filtering has to finish before any number is
 * given out.
 */
#include "docs/research/research_tree.h"

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"

#include <algorithm>

namespace qeld {

ResearchTree ResearchTree::Of(std::span<const UnlockSO* const> catalogue) {
    ResearchTree tree;
    std::vector<const UnlockSO*>& all = tree.researches;
    std::ranges::copy_if(catalogue, std::back_inserter(all), [](const UnlockSO* research) {
        return research->enabled && !ResourceManager::IsKeyHiddenOnPlatform(research->unlockName);
    });

    tree.children.resize(all.size());
    for (int node = 0; node < std::ssize(all); ++node) {
        const std::string& parentName = all[node]->parentUnlock;
        if (parentName.empty())
            tree.roots.push_back(node);
        else if (const auto parent = std::ranges::find(all, parentName, &UnlockSO::unlockName);
                 parent != all.end())
            tree.children[parent - all.begin()].push_back(node);
    }
    // Stable, so siblings of equal order keep the catalogue's sequence.
    for (std::vector<int>& siblings : tree.children)
        std::ranges::stable_sort(siblings, {}, [&](int node) { return all[node]->order; });
    return tree;
}

} // namespace qeld
