#pragma once

#include "core/mesh_id.h"
#include "devtools/icons/icon_style.h"
#include "engine/base/files/file_system.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"

#include <string>
#include <vector>

namespace qeld {

enum class TextureObjectType { Item, UnlockMeshes, Achievements };

struct AchievementSO {
    std::string name;
    MeshId mesh;
    // Drawn over the model.
    std::u16string iconText;
};

struct CaptureSettings {
    TextureObjectType textureObjectType = TextureObjectType::Item;
    // Of one frame. Achievements are always 256 by 256.
    engine::Vec2i size{256, 256};
    int frameCount = 60;
    // Except for items, the camera's half height is
    // 0.5 + cameraSizeBoundsScale * (half the model's diagonal - defaultObjectBoundsMagnitude).
    float cameraSizeBoundsScale = 0;
    float defaultObjectBoundsMagnitude = 0;
    IconStyle style;
    std::vector<AchievementSO> achievements;
    // Gets the folder ItemTextures, UnlockTextures or AchievementIcons.
    engine::Path outputFolder;
};

// Photographs the game's models and writes them as icons, once, when its scene starts.
class CreateItemTextures : public engine::Component {
public:
    CreateItemTextures(CaptureSettings settings, engine::Camera& captureCamera, engine::MeshRenderer& model);

    // Adds the component with its camera, light and turntable.
    static void BuildScene(engine::Object& scene, CaptureSettings settings);

    void Start() override;

private:
    void CaptureItems();
    void CaptureResearch();
    void CaptureAchievements();

    // False when there is no such model.
    bool Show(MeshId mesh);
    void FitCameraToModel();
    IconLayer Photograph(engine::Vec3 rotation);
    engine::Bitmap Turntable(engine::Vec3 iconRotation);
    void Write(std::string_view folder, const std::string& name, const engine::Bitmap& icon) const;

    CaptureSettings settings;
    engine::Camera& captureCamera;
    engine::MeshRenderer& model;
    engine::Vec3 cameraPosition;
};

} // namespace qeld
