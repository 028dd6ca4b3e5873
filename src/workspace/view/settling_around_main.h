// What the chains that settle beside "main" ask of its place: whether main has taken it, what each of the
// others leaves in sight beside it, and whether one lies in its way.
//
// Main settles first, and the others make way for the whole of it; until main has taken its place open or
// held folded, it counts among them as any other chain.
#pragma once

namespace qeld {

struct Sights;
class Window;
class Workspace;

namespace placement {

struct Settling;

// Whether main has taken its place open, so that the others make way for the whole of it.
bool MainKept(const Settling& settling);

// What a chain leaves in sight behind the windows in front of it, and main's chain where main has taken its
// place.
Sights SightsBehindAndMain(const Settling& settling, const Window& top);

// Whether the chain of `top` lies over another window's title bar, or another window over one of its own.
bool OverATitleBar(const Workspace& workspace, const Window& top);

// Whether the chain, finding no room beside main, lies over its title bar or under it.
bool InMainsWay(const Settling& settling, const Window& top);

} // namespace placement
} // namespace qeld
