#pragma once

#include "engine/gfx/shading.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qeld::engine {

// One step of picture quality: the render settings it brings.
struct QualityLevel {
    std::string name;
    RenderSettings settings;
};

// The quality levels a game ships with, by index and by name; none is selected at first.
class QualityLevels {
public:
    QualityLevels() = default;
    explicit QualityLevels(std::vector<QualityLevel> levels) : levels(std::move(levels)) {}

    std::span<const QualityLevel> All() const { return levels; }
    std::optional<int> Current() const { return current; }
    // Empty when none is selected.
    std::string_view CurrentName() const { return current ? std::string_view(levels[*current].name) : ""; }
    std::optional<int> Find(std::string_view name) const;

    // Puts the level's settings into `settings`. An index outside the list changes nothing and answers false.
    bool Select(int index, RenderSettings& settings);

private:
    std::vector<QualityLevel> levels;
    std::optional<int> current;
};

} // namespace qeld::engine
