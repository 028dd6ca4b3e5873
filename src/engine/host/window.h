#pragma once

#include "engine/device/device.h"

#include <memory>
#include <string>

struct SDL_Cursor;
struct SDL_Window;

namespace qeld::engine {

class Input;

// The window, with a current OpenGL ES 3.0 context. Only one can exist. Throws HostError without either.
class Window {
public:
    Window(const std::string& title, Vec2i size);
    ~Window();

    Vec2i Size() const;
    void Swap() const;

    // Follows what the game asks of a window. Only a desktop's game may change its mode and size.
    void Apply(const DisplayRequest& request, bool isDesktop);
    void ApplyTextInput(const Input& input);

private:
    struct Library {
        Library();
        ~Library();
    };
    template <class T>
    using Handle = std::unique_ptr<T, void (*)(T*)>;

    void ApplyCursor(const DisplayRequest& request);
    void ApplyMode(const DisplayRequest& request);

    Library library;
    Handle<SDL_Window> window;
    Handle<void> context;
    Handle<SDL_Cursor> cursor;
    Handle<SDL_Cursor> textBeam;
    bool showsTextBeam = false;
    bool firstCursor = true;
    DisplayRequest applied;
    bool textInputActive = false;
};

// Makes a context current that needs no display, for the rest of the process: for tests and tools.
void RequireOffscreenContext();

// The PC's own clipboard, opener, locale and name. They need a Window.
class DesktopServices final : public DeviceServices {
public:
    std::u16string Clipboard() override;
    void SetClipboard(std::u16string_view text) override;
    bool Open(const std::string& target) override;
    std::string Locale() override;
    // The machine's host name.
    std::string Name() override;
};

} // namespace qeld::engine
