#include "engine/host/quit_requests.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <atomic>
#include <csignal>

namespace qeld::engine::quit_requests {
namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "the flags are set from a signal handler");

std::atomic<bool> quitRequested = false;
std::atomic<bool> displayLost = false;
int displayConnection = -1;
// Written once before the handlers are installed, and only read by them.
XID watchedWindow = 0;

extern "C" void OnSignal(int) {
    quitRequested = true;
}

// The library's own handlers of a broken connection end the process, so both are replaced.
extern "C" int OnConnectionBroken(Display*) {
    displayLost = true;
    quitRequested = true;
    return 0;
}

extern "C" void OnConnectionBrokenExit(Display*, void*) {}

using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler previousErrorHandler = nullptr;

// Another client may destroy the game's window, and every later request about it fails. That ends the game
// as a closed window does, and the library's own handler, which ends the process, sees only other errors.
extern "C" int OnRequestFailed(Display* display, XErrorEvent* error) {
    if (error->resourceid == watchedWindow &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        displayLost = true;
        quitRequested = true;
        return 0;
    }
    return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

using ConnectionNumber = int (*)(Display*);
using SetHandler = int (*(*)(int (*)(Display*)))(Display*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetExitHandler = void (*)(Display*, void (*)(Display*, void*), void*);

// Older X libraries have no way to live on without the display, and then the process still ends.
template <class Function>
Function FindInDisplayLibrary(const char* name) {
    // The window library loads the X library privately, so it is looked up in that copy.
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

} // namespace

void CatchSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGHUP, SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

void WatchDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    const auto setHandler = FindInDisplayLibrary<SetHandler>("XSetIOErrorHandler");
    const auto setExitHandler = FindInDisplayLibrary<SetExitHandler>("XSetIOErrorExitHandler");
    const auto setErrorHandler = FindInDisplayLibrary<SetErrorHandler>("XSetErrorHandler");
    const auto connectionNumber = FindInDisplayLibrary<ConnectionNumber>("XConnectionNumber");
    if (!setHandler || !setExitHandler || !setErrorHandler || !connectionNumber)
        return;
    watchedWindow = info.info.x11.window;
    previousErrorHandler = setErrorHandler(OnRequestFailed);
    setHandler(OnConnectionBroken);
    setExitHandler(info.info.x11.display, OnConnectionBrokenExit, nullptr);
    displayConnection = connectionNumber(info.info.x11.display);
}

void CheckDisplay() {
    if (displayConnection < 0 || displayLost)
        return;
    pollfd connection{.fd = displayConnection, .events = POLLRDHUP};
    if (poll(&connection, 1, 0) > 0 && (connection.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))) {
        displayLost = true;
        quitRequested = true;
    }
}

bool IsQuitRequested() {
    return quitRequested;
}

bool IsDisplayLost() {
    return displayLost;
}

} // namespace qeld::engine::quit_requests
