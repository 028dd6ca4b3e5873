#pragma once

namespace qeld {

struct FarmStage;
struct WorkspaceScene;

// Gives the game screen its documentation windows, with the farm of their examples, and the two buttons
// that open them: Info and the warning icon.
void AddDocumentation(const WorkspaceScene& screen, const FarmStage& farms);

} // namespace qeld
