/*
 * Maps each icon to its sprite by using the enum value as an index into a table of file names.
 */
#include "ui/widgets/icons.h"

#include "engine/canvas/draw/sprite.h"

#include <iterator>
#include <string>

namespace qeld {
namespace {

// clang-format off
constexpr const char* FILE_NAMES[] = {
    "Run", "Stop", "Pause", "Step", "Faster", "Slower", "Restart", "Gear",
    "Close", "Minimize", "Fullscreen", "ExitFullscreen", "ResizeGrip",
    "Plus", "Info", "Research", "Farm", "Search", "Menu", "Home", "Warning", "Recenter",
    "Tick", "Lock", "Back", "Up", "Down", "Left", "Right", "Copy", "Trophy", "Notice",
    "Delete", "General", "Keyboard", "Sound", "Graphics", "Controls", "Star", "Rename", "Dots", "Hat", "CodeFile", "Saved", "Import", "Export", "Folder", "Zip", "File",
    "CloudDone", "CloudOff", "CloudAlert",
};
// clang-format on
static_assert(std::size(FILE_NAMES) == static_cast<size_t>(Icon::CloudAlert) + 1);

} // namespace

// Gear has the value 7 and so loads "Sprites/Icons/Gear". Names and enum must keep the same order:
// the assertion compares only their number, so two swapped names would compile and show the wrong
// pictures.
const engine::Sprite* SpriteOf(Icon icon) {
    return engine::LoadSprite(std::string("Sprites/Icons/") + FILE_NAMES[static_cast<size_t>(icon)]);
}

} // namespace qeld
