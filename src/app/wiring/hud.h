#pragma once

namespace qeld {

namespace engine {
class Object;
}

class Saver;
struct WorkspaceScene;

// Adds the farm's items, the notices and the leaderboard's screens, and on a phone or tablet the bottom bar
// with what stands on it. The main buttons must all be there.
void AddHud(engine::Object& root, const WorkspaceScene& screen, Saver& saver);

} // namespace qeld
