#pragma once

namespace qeld {

class Workspace;

// The programs in assets/Dev/Programs, which play through all of the game's content.
namespace CheatScripts {

// Opens each as a code window, in a cascade. A program whose name is taken is left out.
void CreateAll(Workspace& workspace);

} // namespace CheatScripts
} // namespace qeld
