#pragma once

namespace qeld {

struct Farms;
struct WorkspaceScene;

// Gives the game screen its documentation windows, with the farm of their examples, and the two buttons
// that open them: Info and the warning icon.
void AddDocumentation(const WorkspaceScene& screen, const Farms& farms);

} // namespace qeld
