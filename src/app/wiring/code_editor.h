#pragma once

namespace qeld {

struct Farms;
struct WorkspaceScene;

// Makes the texts of every screen show their code spans in the theme's colours.
void StyleCodeInTexts();
// Forgets what the code windows of an earlier run told the tutorial.
void ResetCodeWindowStatics();

// Gives the game screen its code windows, completion list and find box, and shows the farms' runs in them.
void AddCodeEditor(const WorkspaceScene& screen, const Farms& farms);

} // namespace qeld
