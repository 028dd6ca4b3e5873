#pragma once

namespace qeld::ScreenAwake {

// A player may watch a program run for a long time without touching the screen. Once, before the first scene.
void KeepAwake();

} // namespace qeld::ScreenAwake
