#pragma once

#include "engine/base/math/math.h"

#include <string>
#include <vector>

namespace qeld::engine {
class JsonView;
}

namespace qeld {

struct ExampleSetup;

// How a page wants one of its examples shown and run. The fields are named as its JSON keys are.
struct CodeExampleSettings {
    struct ItemEntry {
        std::string item;
        double n = 0;
    };

    // From where the whole farm is in view: right, up and forward, in cells.
    engine::Vec3 camera_position{0};
    bool show_image = true;
    engine::Vec2i image_size{500, 300};
    bool show_code = true;
    // Over the picture.
    bool show_inventory = true;
    bool show_output = false;
    bool print_last_result = false;
    // The picture stays folded until the example runs.
    bool collapsing = true;
    // It runs when it comes into view, and has no button.
    bool autoplay = false;

    std::vector<ItemEntry> items;
    // The farm has all other research.
    std::vector<std::string> exclude_unlocks;
    engine::Vec2i world_size{5, 5};
    double execution_speed = 2;
    double digging_speed = 1.5;
    int action_ticks = 200;
    int operation_ticks = 1;
    int seed = 0;
    int starting_chunk = 0;

    // The farm that these describe. Items that the game does not know are left out.
    ExampleSetup ToSetup(std::u16string setupCode) const;
};

// A picture size that no texture can have gives the default one.
void FromJson(const engine::JsonView& view, CodeExampleSettings& settings);

} // namespace qeld
