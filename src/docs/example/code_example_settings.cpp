/*
 * Fills CodeExampleSettings from a page's JSON and turns them into the ExampleSetup that a farm is
 * set up with. FromJson writes into settings that already hold their defaults. ToSetup passes on
 * what concerns the simulation and leaves out what only the page uses, such as the picture's size,
 * the camera and autoplay.
 */
#include "docs/example/code_example_settings.h"

#include "engine/base/files/json_view.h"
#include "sim/runners/ui_sim.h"

namespace qeld {
namespace {

// What every OpenGL ES 3.0 device can draw into.
constexpr int MAX_IMAGE_SIDE = 2048;

// The smaller side must be above 0 and the larger within the limit: 2048x1 passes, 0x300 and
// 2049x100 do not.
bool IsImageSize(engine::Vec2i size) {
    return std::min(size.x, size.y) > 0 && std::max(size.x, size.y) <= MAX_IMAGE_SIDE;
}

} // namespace

ExampleSetup CodeExampleSettings::ToSetup(std::u16string setupCode) const {
    std::vector<SerializableItem> named;
    for (const ItemEntry& entry : items)
        named.push_back({entry.item, entry.n});
    // The ticks are cast because braces do not let an int variable turn into a floating-point
    // number by itself.
    return {.items = ItemBlock::Deserialize(named),
            .setupCode = std::move(setupCode),
            .excludeUnlocks = exclude_unlocks,
            .worldSize = world_size,
            .startingChunk = starting_chunk,
            .seed = seed,
            .executionSpeed = execution_speed,
            .diggingSpeed = digging_speed,
            .actionTicks = static_cast<double>(action_ticks),
            .operationTicks = static_cast<double>(operation_ticks),
            .showCode = show_code,
            .printLastResult = print_last_result};
}

void FromJson(const engine::JsonView& view, CodeExampleSettings& settings) {
    view.Read("camera_position", settings.camera_position);
    view.Read("show_image", settings.show_image);
    // The present size is the fallback for a missing key, and a size out of range is not stored,
    // so 4096x300 leaves the default 500x300.
    if (const engine::Vec2i size = view.Get("image_size", settings.image_size); IsImageSize(size))
        settings.image_size = size;
    view.Read("show_code", settings.show_code);
    view.Read("show_inventory", settings.show_inventory);
    view.Read("show_output", settings.show_output);
    view.Read("print_last_result", settings.print_last_result);
    view.Read("collapsing", settings.collapsing);
    view.Read("autoplay", settings.autoplay);
    // Entries are appended in the order of the page, and an item named twice stays two entries. A
    // missing name is read as empty, a missing count as 0.
    for (const engine::JsonView& entry : view["items"].Items())
        settings.items.push_back({entry.Get("item", std::string()), entry.Get("n", 0.0)});
    view.Read("exclude_unlocks", settings.exclude_unlocks);
    view.Read("world_size", settings.world_size);
    view.Read("execution_speed", settings.execution_speed);
    view.Read("digging_speed", settings.digging_speed);
    view.Read("action_ticks", settings.action_ticks);
    view.Read("operation_ticks", settings.operation_ticks);
    view.Read("seed", settings.seed);
    view.Read("starting_chunk", settings.starting_chunk);
}

} // namespace qeld
