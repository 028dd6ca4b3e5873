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

using ConnectionNumber = int (*)(Display*);
using SetHandler = int (*(*)(int (*)(Display*)))(Display*);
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
    const auto connectionNumber = FindInDisplayLibrary<ConnectionNumber>("XConnectionNumber");
    if (!setHandler || !setExitHandler || !connectionNumber)
        return;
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
