#pragma once

struct SDL_Window;

// Ways in which a PC ends a program without asking it: a hang-up, Ctrl+C, a polite kill, and a display that
// goes away (a window killed by the window manager, an X server that ends). Each becomes the app's own quit,
// so that the game makes its closing save as when the player closes the window.
//
// The requests are kept in process-wide flags, because a signal handler and the display library's error
// callback can reach nothing else.
namespace qeld::engine::quit_requests {

// Takes over SIGHUP, SIGINT and SIGTERM, also when the caller's shell had them ignored.
void CatchSignals();
// Lets the display library return to the game when its connection breaks or the window is destroyed by
// another client, instead of ending the process.
void WatchDisplay(SDL_Window* window);

// Notices a display whose server has gone before anything is drawn on it.
void CheckDisplay();

bool IsQuitRequested();
// Once the display or the window is gone, nothing may be drawn, and the window must not be taken down.
bool IsDisplayLost();

} // namespace qeld::engine::quit_requests
