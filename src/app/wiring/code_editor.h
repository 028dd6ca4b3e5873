#pragma once

namespace qeld {

struct Farms;
struct WorkspaceScene;

// Makes the texts of every screen show their code spans in the theme's colours.
void StyleCodeInTexts();

// Gives the game screen its code windows, completion list and find box, and shows the farms' runs in them.
void AddCodeEditor(const WorkspaceScene& screen, const Farms& farms);

} // namespace qeld
