#pragma once

namespace qeld {

struct FarmStage;
struct WorkspaceScene;

// Gives the game screen its documentation windows, with the farm of their examples, and the Info button.
void AddDocumentation(const WorkspaceScene& screen, const FarmStage& farms);

} // namespace qeld
