// Renders the pictures that are made from the game's models. Run it again after changing a model:
//
//     qeld-capture items assets
//     qeld-capture research assets
//     qeld-capture light-fields assets
//     qeld-capture achievements <folder> tools/capture/achievements.json
//     qeld-capture diorama assets/Sprites/TitleFarm.png tools/capture/title_farm.json
//     qeld-capture video assets/Videos/first_farm.ogv tools/capture/programs/first_farm.py
//     qeld-capture photo assets/Languages/EN/docs/pictures/maze.png tools/capture/programs/maze.py

#include "capture/diorama.h"
#include "capture/film_set.h"
#include "devtools/icons/create_item_textures.h"
#include "engine/base/files/json_view.h"
#include "engine/base/text/unicode.h"
#include "engine/gfx/graphics.h"
#include "engine/host/window.h"
#include "engine/scene/world.h"
#include "render/farm_assets.h"

#include <cstdio>

namespace qeld {
namespace {

using engine::Color;
using engine::FileSystem;
using engine::Path;

constexpr int LIGHT_FIELD_SAMPLES = 3;
constexpr const char* USAGE = "Usage: qeld-capture items|research|light-fields <folder>\n"
                              "       qeld-capture achievements <folder> <list>\n"
                              "       qeld-capture diorama <picture> <scene>\n"
                              "       qeld-capture photo|video <file> <program>\n";

// The item and research jobs differ only in these arguments, whereas achievements bring a style of
// their own.
CaptureSettings GameIcons(TextureObjectType type, int side, const Path& folder) {
    return {.textureObjectType = type, .size = {side, side}, .frameCount = 1, .outputFolder = folder};
}

// Each member of the list's top object becomes one achievement under the member's name. Its "mesh"
// is read without a fallback, while a missing "iconText" becomes an empty text.
CaptureSettings AchievementIcons(const Path& folder, const Path& list) {
    CaptureSettings settings{.textureObjectType = TextureObjectType::Achievements,
                             .cameraSizeBoundsScale = 0.85f,
                             .defaultObjectBoundsMagnitude = 0.45f,
                             .style = {.outlineColor = Color::Rgb(0x10141F, 0.45f),
                                       .underlayOffset = {4, -5},
                                       .achievementBackgroundColor = Color::Rgb(0x2F374A),
                                       .achievementGrayBackgroundColor = Color::Rgb(0x222836),
                                       .glow = {Color::Rgb(0xF5B544), 24, 0.45f, 0.5f},
                                       .borderColor = Color::Rgb(0xF5B544),
                                       .borderGrayColor = Color::Rgb(0x464C58)},
                             .outputFolder = folder};
    for (const auto& [name, entry] :
         engine::JsonView::Parse(FileSystem::ReadText(list), list.string()).Members())
        settings.achievements.push_back({name, MeshId(entry["mesh"].As<std::string>()),
                                         engine::ToUtf16(entry.Get<std::string>("iconText", ""))});
    return settings;
}

void Capture(CaptureSettings settings) {
    engine::RequireOffscreenContext();
    // Declared before the world and so destroyed after it, which lets the scene's objects go while
    // the graphics still exist.
    engine::Graphics graphics;
    engine::World world;
    CreateItemTextures::BuildScene(world.ActiveScene(), std::move(settings));
    // A single step of no duration lets the scene run once without any time passing in it.
    world.Step(0);
}

// Writes one PNG for each shadow box mesh, named after its light field. Unlike Capture, it sets up
// no context or world of its own.
void BakeLightFields(const Path& folder) {
    for (const GridShadowBoxMesh& boxMesh : FarmAssets::Get().gridShadowBoxMeshes)
        FileSystem::Write(folder / (boxMesh.LightFieldName() + ".png"),
                          engine::EncodePng(boxMesh.BakeLightField(LIGHT_FIELD_SAMPLES)));
}

// Returns false only if the job is unknown or has the wrong number of arguments. A true result
// doesn't mean that the job succeeded, because logged errors reach the exit status through main.
// The jobs that need just a folder ignore further arguments, while the others want exactly three.
bool Run(std::span<const std::string_view> arguments) {
    // With fewer than two arguments the job is empty and matches no branch, so arguments[1] is
    // read only where it exists.
    const std::string_view job = arguments.size() >= 2 ? arguments[0] : "";
    if (job == "items")
        Capture(GameIcons(TextureObjectType::Item, 128, arguments[1]));
    else if (job == "research")
        Capture(GameIcons(TextureObjectType::UnlockMeshes, 192, arguments[1]));
    else if (job == "achievements" && arguments.size() == 3)
        Capture(AchievementIcons(arguments[1], arguments[2]));
    else if (job == "diorama" && arguments.size() == 3)
        FileSystem::Write(arguments[1], engine::EncodePng(RenderDiorama(arguments[2])));
    else if (job == "photo" && arguments.size() == 3)
        FileSystem::Write(arguments[1],
                          engine::EncodePng(PhotographProgram(FileSystem::ReadText(arguments[2]))));
    else if (job == "video" && arguments.size() == 3)
        FileSystem::Write(arguments[1], FilmProgram(FileSystem::ReadText(arguments[2])));
    else if (job == "light-fields")
        BakeLightFields(arguments[1]);
    else
        return false;
    return true;
}

} // namespace
} // namespace qeld

int main(int argc, char** argv) {
    // The scene logs its failures instead of throwing them, and each must still fail the run.
    bool failed = false;
    // The callback writes to failed by reference, so failed is declared first and outlives the
    // redirect. The redirect in turn has to stay alive until the job is over, or later errors
    // would not count.
    const qeld::engine::LogRedirect log([&](qeld::engine::LogLevel level, std::string_view message) {
        // Once set, this stays set, whatever is logged afterwards. A warning is printed below but
        // leaves the exit status alone, and lesser messages are not printed here.
        failed |= level >= qeld::engine::LogLevel::Error;
        if (level >= qeld::engine::LogLevel::Warning)
            fmt::print(stderr, "{}\n", message);
    });
    qeld::engine::CallLogged([&] {
        // Skips the program's own name. The temporary vector lives until Run returns, which is as
        // long as its span is used, and the views point into argv.
        if (!qeld::Run(std::vector<std::string_view>(argv + 1, argv + argc)))
            qeld::engine::LogError("{}", qeld::USAGE);
    });
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
