/*
 * Wraps SDL to give the game a window with an OpenGL ES 3.0 context, and the PC's clipboard,
 * opener, locale and host name. The members of Window are built in order, first the library, then
 * the window, then its context, and are torn down in reverse. Apply and ApplyTextInput take in
 * what the game wants and compare it with what was applied last, so that modes and input methods
 * are switched only on a change. DesktopServices relies on the library that a Window has started.
 */
#include "engine/host/window.h"

#include "engine/base/files/assets.h"
#include "engine/base/text/unicode.h"
#include "engine/gfx/resources/bitmap.h"
#include "engine/host/host_locale.h"
#include "engine/host/host_options.h"
#include "engine/host/quit_requests.h"
#include "engine/input/input.h"

#include <SDL.h>
#include <unistd.h>

#include <array>

// Mesa keeps memory for the life of the process. Were its driver unloaded, that would be reported as a leak.
#if __has_feature(address_sanitizer)
extern "C" int dlclose(void*) {
    return 0;
}
#endif

namespace qeld::engine {
namespace {

constexpr int MIN_WINDOW_SIDE = 200;

// Must follow directly on the SDL call that failed, since SDL_GetError gives the latest error
// only.
[[noreturn]] void Fail(std::string_view what) {
    throw HostError(fmt::format("{} ({}).", what, SDL_GetError()));
}

SDL_Window* OpenWindow(const std::string& title, Vec2i size) {
    // SDL uses these attributes when it creates the window and the context, so they are all set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window)
        Fail("No window with OpenGL ES 3.0 can be opened");
    return window;
}

SDL_Cursor* LoadCursor(const DisplayRequest::Cursor& cursor) {
    const std::string file = cursor.picture.ends_with(".png") ? cursor.picture : cursor.picture + ".png";
    const std::optional<Bitmap> picture =
        Assets::Exists(file) ? DecodeBitmap(Assets::ReadBytes(file)) : std::nullopt;
    if (!picture)
        return nullptr;
    // The bitmap's row 0 is its lowest, and SDL wants the highest first. With a height of 3, the
    // rows go in as 2, 1, 0.
    std::vector<Color32> topDown;
    for (int y = picture->size.y - 1; y >= 0; --y)
        topDown.insert(topDown.end(), &picture->At(0, y), &picture->At(0, y) + picture->size.x);
    // The surface borrows the pixels of topDown, which is declared before it and so outlives it.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), picture->size.x, picture->size.y, 32,
                                           picture->size.x * sizeof(Color32), SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return SDL_CreateColorCursor(surface.get(), cursor.hotspot.x, cursor.hotspot.y);
}

template <class T>
std::unique_ptr<T, void (*)(void*)> Owned(T* fromLibrary) {
    return {fromLibrary, SDL_free};
}

} // namespace

Window::Library::Library() {
    // The hints go in before SDL_Init starts the video driver. Touches then make no mouse events,
    // or a finger would be reported twice; a click that focuses the window also reaches the game;
    // and the screen saver stays allowed until Apply disables it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        Fail("There is no display to open a window on");
    // Left to itself, the library would go on without one, and the game would run unseen.
    if (!std::getenv("SDL_VIDEODRIVER") && SDL_GetCurrentVideoDriver() == std::string_view("offscreen"))
        throw HostError("There is no display to open a window on.");
}

Window::Library::~Library() {
    SDL_Quit();
}

Window::Window(const std::string& title, Vec2i size)
    : window(OpenWindow(title, size), SDL_DestroyWindow),
      context(SDL_GL_CreateContext(window.get()), SDL_GL_DeleteContext),
      cursor(nullptr, SDL_FreeCursor),
      textBeam(nullptr, SDL_FreeCursor) {
    if (!context)
        Fail("This machine has no OpenGL ES 3.0");
    SDL_SetWindowMinimumSize(window.get(), MIN_WINDOW_SIDE, MIN_WINDOW_SIDE);
    quit_requests::WatchDisplay(window.get());
    // The host paces the frames itself, at the rate of the device that it plays.
    SDL_GL_SetSwapInterval(0);
    // SDL can start with text input switched on. This brings it in line with textInputActive,
    // which begins as false.
    SDL_StopTextInput();
}

Window::~Window() = default;

Vec2i Window::Size() const {
    Vec2i size;
    SDL_GetWindowSize(window.get(), &size.x, &size.y);
    return size;
}

void Window::Swap() const {
    SDL_GL_SwapWindow(window.get());
}

void Window::Apply(const DisplayRequest& request, bool isDesktop) {
    ApplyCursor(request);
    if (request.keepAwake != applied.keepAwake)
        request.keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    if (isDesktop && (request.windowMode != applied.windowMode || request.resolution != applied.resolution))
        ApplyMode(request);
    applied = request;
}

void Window::ApplyTextInput(const Input& input) {
    if (std::exchange(textInputActive, input.IsTextInputActive()) != input.IsTextInputActive())
        textInputActive ? SDL_StartTextInput() : SDL_StopTextInput();
    if (textInputActive && !input.Composition().empty()) {
        const Vec2 caret = input.CompositionPosition();
        // Input counts y from the bottom and SDL from the top: in a window 600 high, a caret at y
        // 100 goes to 500.
        SDL_Rect place{RoundToInt(caret.x), Size().y - RoundToInt(caret.y), 1, 1};
        SDL_SetTextInputRect(&place);
    }
}

void Window::ApplyCursor(const DisplayRequest& request) {
    Vec2i mouse;
    SDL_GetMouseState(&mouse.x, &mouse.y);
    // At least 1 on each side, so that the division below never has a zero under it.
    const Vec2 size = glm::max(Vec2(Size()), Vec2(1));
    // As the platform's pointer icon would, over the bands of text that the game publishes.
    const bool beam = request.ShowsTextBeamAt(Vec2(mouse) / size);
    // firstCursor lets the first call through even when the request equals the default one in
    // `applied`.
    if (request.cursor == applied.cursor && beam == showsTextBeam && !firstCursor)
        return;
    firstCursor = false;
    showsTextBeam = beam;
    if (beam) {
        if (!textBeam)
            textBeam.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM));
        SDL_SetCursor(textBeam ? textBeam.get() : SDL_GetDefaultCursor());
        return;
    }
    if (request.cursor != applied.cursor || !cursor)
        cursor.reset(request.cursor.picture.empty() ? nullptr : LoadCursor(request.cursor));
    SDL_SetCursor(cursor ? cursor.get() : SDL_GetDefaultCursor());
}

void Window::ApplyMode(const DisplayRequest& request) {
    const bool windowed = request.windowMode == WindowMode::Windowed;
    // Full screen keeps the desktop's own resolution, so the requested one counts in a window
    // alone, and is set once full screen has been left.
    SDL_SetWindowFullscreen(window.get(), windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (windowed && request.resolution)
        SDL_SetWindowSize(window.get(), request.resolution->x, request.resolution->y);
}

void RequireOffscreenContext() {
    // The first call builds the window, later ones do nothing, and it lives until the process
    // exits. The variables must be set before the constructor starts SDL: Library refuses the
    // offscreen driver when SDL_VIDEODRIVER is not set.
    static const Window window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", true);
        // Without this, features that a phone lacks would work unnoticed.
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", true);
        return Window("Offscreen", Vec2i(256));
    }();
}

std::u16string DesktopServices::Clipboard() {
    // The handle is a temporary that lasts to the end of this expression, so the text is converted
    // before SDL_free runs.
    return ToUtf16(Owned(SDL_GetClipboardText()).get());
}

void DesktopServices::SetClipboard(std::u16string_view text) {
    SDL_SetClipboardText(ToUtf8(text).c_str());
}

bool DesktopServices::Open(const std::string& target) {
    if (SDL_OpenURL(target.c_str()) == 0)
        return true;
    LogWarning("{} cannot be opened: {}", target, SDL_GetError());
    return false;
}

// A tag that the environment gives but leaves empty selects `locale`, without asking SDL.
std::string DesktopServices::Locale() {
    // The environment speaks for the device, so that one PC can play a phone of any language.
    if (std::optional<std::string> tag = LocaleOfEnvironment(std::getenv))
        return tag->empty() ? locale : *tag;
    const auto preferred = Owned(SDL_GetPreferredLocales());
    // SDL ends the list with an entry that has no language, so an empty list is caught here too.
    // Only the first entry is used: "pt" with "BR" gives "pt-BR", and "pt" without a country stays
    // "pt".
    if (!preferred || !preferred->language)
        return locale;
    return preferred->country ? fmt::format("{}-{}", preferred->language, preferred->country)
                              : preferred->language;
}

std::string DesktopServices::Name() {
    // Zeroed, with the last byte kept from gethostname, so that the text is terminated even if the
    // name is cut off.
    std::array<char, 256> buffer{};
    if (gethostname(buffer.data(), buffer.size() - 1) != 0)
        return name;
    return buffer.data();
}

} // namespace qeld::engine
