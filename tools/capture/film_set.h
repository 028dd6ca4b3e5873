// Pictures and videos for the pages. Each is made by playing the game, with all research, while a program
// runs, and shows the whole farm without the interface.
#pragma once

#include "engine/gfx/resources/bitmap.h"

#include <string>

namespace qeld {

// The farm as the program leaves it.
engine::Bitmap PhotographProgram(const std::string& code);

// The bytes of a video, with sound but no music, from the program's first line of output to its end.
std::string FilmProgram(const std::string& code);

} // namespace qeld
