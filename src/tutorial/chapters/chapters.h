// The six chapters of the main tutorial, in the order the player meets them. A chapter's index here is the
// number that the save keeps of the player's progress.
#pragma once

#include "tutorial/chapters/farm_chapters.h"
#include "tutorial/chapters/loop_chapters.h"

#include <array>
#include <memory>
#include <vector>

namespace qeld {

class Chapters {
public:
    Chapters();

    static constexpr int COUNT = 6;

    const std::array<Chapter*, COUNT>& All() const { return all; }
    FirstLoopChapter& FirstLoop() { return firstLoop; }
    // Every chapter's parts, in chapter order.
    std::span<const Part* const> Parts() const { return parts; }

private:
    FirstLoopChapter firstLoop;
    TheFarmChapter farm;
    FirstLineChapter firstLine;
    RunChapter run;
    TechTreeChapter techTree;
    DocsChapter docs;
    std::array<Chapter*, COUNT> all;
    std::vector<const Part*> parts;
};

} // namespace qeld
