#pragma once

namespace qeld {

namespace engine {
struct Sprite;
}

// The game's one icon family; tools/interface/sprites.py draws them into assets/Sprites/Icons.
// clang-format off
enum class Icon {
    Run, Stop, Pause, Step, Faster, Slower, Restart, Gear,
    Close, Minimize, Fullscreen, ExitFullscreen, ResizeGrip,
    Plus, Info, Research, Farm, Search, Menu, Home, Warning, Recenter,
    Tick, Lock, Back, Up, Down, Left, Right, Copy, Trophy, Notice,
    Delete, General, Keyboard, Sound, Graphics, Controls, Star, Rename, Dots, Hat, CodeFile, Saved, Import, Export, Folder, Zip, File,
    CloudDone, CloudOff, CloudAlert,
};
// clang-format on

const engine::Sprite* SpriteOf(Icon icon);

} // namespace qeld
