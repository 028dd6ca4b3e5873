#pragma once

#include "core/options/option_store.h"
#include "driver/screen_driver.h"
#include "render/farm_stage.h"
#include "support/sample_farm.h"

namespace qeld {

// The game's farm view on its own, showing sample farms that the caller changes at will.
class FarmViewDriver : public ScreenDriver {
public:
    explicit FarmViewDriver(engine::DeviceProfile profile = engine::DeviceProfile::Tablet());
    ~FarmViewDriver() override;

    // Builds the view of a new farm, and zooms and scrolls so that all of it shows. Once per driver.
    void ShowFarm(engine::Vec2i size);
    // Puts a point of the grid in the middle, with that many cells across the screen's shorter side.
    void LookAt(engine::Vec3 gridPoint, float cells);
    // Takes a snapshot and runs a frame.
    void Refresh();
    engine::Vec2i PixelOf(engine::Vec3 gridPoint) const;
    // Runs frames until the sun shadows show the farm as it is now; they are drawn on worker threads.
    void AwaitSunShadows();

    // A fresh one, so that a view reads no option that another test left.
    OptionStore options;
    std::optional<SampleFarm> farm;
    std::optional<SampleFarm> documentationFarm;
    // What a covering window of the workspace would set.
    WorldVisibility visibility;
    std::optional<FarmStage> stage;

private:
    struct Anchor;
    Anchor* anchor = nullptr;
};

} // namespace qeld
