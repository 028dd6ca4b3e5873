/*
 * Takes SDL's events from the queue and turns them into reports to the game's input and into calls
 * on the device and the runtime. Mouse events become mouse reports or, on a device without a
 * mouse, those of a finger. After the queue is empty, the pump asks the system for the mouse
 * itself, so that a drag goes on outside the window; what it learns is played through Handle as
 * made-up SDL events. The held buttons, the buttons released that way and the last mouse position
 * tie both sources together, so that a release is not reported twice.
 */
#include "engine/host/event_pump.h"

#include "engine/base/text/unicode.h"
#include "engine/host/runtime.h"

#include <SDL.h>

namespace qeld::engine {
namespace {

// How far the mouse starts from the centre of a simulated pinch, to the right and up, in pixels.
constexpr Vec2 PINCH_REACH{40, 40};

// Needs the enumerators from `first` on to follow one another without gaps, as SDL's do in the
// ranges used here.
KeyCode Offset(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

// The order of the tests matters: characters go by the layout, and the key's place counts only
// when the layout gives no ASCII character. On a Cyrillic layout the key in A's place has a symbol
// above the ASCII range and so becomes A.
KeyCode Translate(SDL_Keysym key) {
    using enum KeyCode;
    // SDL's codes up to Delete are ASCII, and KeyCode uses the same values there. Zero is SDL's
    // unknown key.
    if (key.sym > 0 && key.sym <= SDLK_DELETE)
        return static_cast<KeyCode>(key.sym);
    // On a layout of another script the shortcuts go by the key's place.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return Offset(A, key.scancode - SDL_SCANCODE_A);
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return Offset(F1, key.sym - SDLK_F1);
    // SDL puts the keypad's 0 after its 9, so 0 has its own entry in the table below.
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9)
        return Offset(Keypad1, key.sym - SDLK_KP_1);

    // Keys without a common order in both enumerations. SDLK_AC_BACK, Android's back button, acts
    // as Escape.
    static constexpr std::pair<SDL_Keycode, KeyCode> OTHERS[] = {{SDLK_UP, UpArrow},
                                                                 {SDLK_DOWN, DownArrow},
                                                                 {SDLK_LEFT, LeftArrow},
                                                                 {SDLK_RIGHT, RightArrow},
                                                                 {SDLK_INSERT, Insert},
                                                                 {SDLK_HOME, Home},
                                                                 {SDLK_END, End},
                                                                 {SDLK_PAGEUP, PageUp},
                                                                 {SDLK_PAGEDOWN, PageDown},
                                                                 {SDLK_LSHIFT, LeftShift},
                                                                 {SDLK_RSHIFT, RightShift},
                                                                 {SDLK_LCTRL, LeftControl},
                                                                 {SDLK_RCTRL, RightControl},
                                                                 {SDLK_LALT, LeftAlt},
                                                                 {SDLK_RALT, RightAlt},
                                                                 {SDLK_LGUI, LeftCommand},
                                                                 {SDLK_RGUI, RightCommand},
                                                                 {SDLK_KP_0, Keypad0},
                                                                 {SDLK_KP_PERIOD, KeypadPeriod},
                                                                 {SDLK_KP_DIVIDE, KeypadDivide},
                                                                 {SDLK_KP_MULTIPLY, KeypadMultiply},
                                                                 {SDLK_KP_MINUS, KeypadMinus},
                                                                 {SDLK_KP_PLUS, KeypadPlus},
                                                                 {SDLK_KP_ENTER, KeypadEnter},
                                                                 {SDLK_KP_EQUALS, KeypadEquals},
                                                                 {SDLK_NUMLOCKCLEAR, NumLock},
                                                                 {SDLK_CAPSLOCK, CapsLock},
                                                                 {SDLK_SCROLLLOCK, ScrollLock},
                                                                 {SDLK_PAUSE, Pause},
                                                                 {SDLK_PRINTSCREEN, PrintScreen},
                                                                 {SDLK_APPLICATION, Menu},
                                                                 {SDLK_AC_BACK, Escape}};
    const auto found = std::ranges::find(OTHERS, key.sym, &std::pair<SDL_Keycode, KeyCode>::first);
    return found != std::end(OTHERS) ? found->second : None;
}

KeyCode TranslateButton(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    // SDL counts the middle button before the right one, so no fixed offset would do.
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    case SDL_BUTTON_X1: return KeyCode::Mouse3;
    case SDL_BUTTON_X2: return KeyCode::Mouse4;
    default: return KeyCode::None;
    }
}

} // namespace

// The queue is emptied first, so that the held buttons and the last mouse position are up to date
// when the system is asked about the mouse.
void EventPump::Pump() {
    for (SDL_Event event; SDL_PollEvent(&event);)
        Handle(event);
    NoteWhereTheWindowIs();
    if (const std::optional<MouseOutside> outside = AskWhereTheMouseIs())
        FollowMouseOutside(*outside);
}

// The system's word of the window's place was seen out of date after the window moved, and the window's
// events come later than its word of the mouse: a mouse that stands still over the window with no button
// held, where the system follows it only inside the window, tells exactly where the window is.
void EventPump::NoteWhereTheWindowIs() {
    // SDL names no window here when the mouse is over none, and then there is no local position to
    // compare.
    if (heldButtons || !SDL_GetMouseFocus())
        return;
    Vec2i global{0};
    Vec2i local{0};
    SDL_GetGlobalMouseState(&global.x, &global.y);
    SDL_GetMouseState(&local.x, &local.y);
    // The corner is taken only when two pumps in a row read the same global position, since a
    // moving mouse may give two readings of different moments. Global (700, 400) and local (100,
    // 50) put the corner at (600, 350).
    if (std::exchange(stillAt, global) == global)
        windowCorner = global - local;
}

// Gives a reading only while a button is held, and only if it is new and lies outside the window
// that was pressed. Positions are relative to that window, as in SDL's events.
std::optional<MouseOutside> EventPump::AskWhereTheMouseIs() {
    SDL_Window* window = heldButtons ? SDL_GetWindowFromID(pressWindow) : nullptr;
    if (!window)
        return std::nullopt;
    Vec2i corner{0};
    // The corner worked out from a still mouse goes before the system's own word; that one serves
    // until the first has been found.
    if (windowCorner)
        corner = *windowCorner;
    else
        SDL_GetWindowPosition(window, &corner.x, &corner.y);
    MouseOutside now;
    now.buttons = SDL_GetGlobalMouseState(&now.position.x, &now.position.y);
    // With the corner at (600, 350), a mouse at (590, 400) is at (-10, 50), left of the window.
    now.position -= corner;
    // The system's word of the mouse lags behind the window's events while those come, and may stand still
    // for a while: only a change tells something new.
    const std::optional<MouseOutside> before = std::exchange(lastReading, now);
    if (before && before->buttons == now.buttons && before->position == now.position)
        return std::nullopt;
    Vec2i size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    // Inside the window its own events report the mouse, so a reading from there is remembered but
    // not passed on.
    const bool inside =
        now.position.x >= 0 && now.position.y >= 0 && now.position.x < size.x && now.position.y < size.y;
    return inside ? std::nullopt : std::optional(now);
}

// Plays the move before the releases, so that the game sees a drag end where the mouse is. Going
// through Handle gives these events the same treatment as real ones, including the mouse that acts
// as a finger.
void EventPump::FollowMouseOutside(const MouseOutside& outside) {
    if (!heldButtons)
        return;
    SDL_Event event{};
    // Both are window coordinates with y downward; ToScreen notes lastMouse before it flips y.
    if (outside.position != lastMouse) {
        event.type = SDL_MOUSEMOTION;
        event.motion = {.type = SDL_MOUSEMOTION,
                        .windowID = pressWindow,
                        .state = heldButtons,
                        .x = outside.position.x,
                        .y = outside.position.y};
        Handle(event);
    }
    for (Uint8 button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button) {
        // Passes over buttons that were not held and those still down. With left and right held
        // (mask 5) and only right still down (mask 4), left alone is released.
        if ((heldButtons & SDL_BUTTON(button)) == 0 || (outside.buttons & SDL_BUTTON(button)) != 0)
            continue;
        event = {};
        event.type = SDL_MOUSEBUTTONUP;
        event.button = {.type = SDL_MOUSEBUTTONUP,
                        .windowID = pressWindow,
                        .button = button,
                        .state = SDL_RELEASED,
                        .clicks = 1,
                        .x = outside.position.x,
                        .y = outside.position.y};
        Handle(event);
        // Set after Handle, not before: HandleMouseButton would take the made-up release for the
        // system's late one and swallow it.
        releasedOutside |= SDL_BUTTON(button);
    }
    // Let go outside the window, the mouse is no longer over it, as when the system lets it go there.
    if (!heldButtons && runtime.device.profile.hasMouse)
        runtime.input.Report(report::MouseLeave{});
}

// Buttons take a way of their own because they must be counted before they are reported. Motion
// and the wheel fall to the default, where the device's profile decides what the mouse stands for.
void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: return runtime.device.Quit();
    case SDL_WINDOWEVENT: return HandleWindow(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(event);
    // SDL gives text as UTF-8, while the input takes UTF-16.
    case SDL_TEXTINPUT: return runtime.input.Report(report::Text{ToUtf16(event.text.text)});
    case SDL_TEXTEDITING: return runtime.input.Report(report::Composition{ToUtf16(event.edit.text)});
    case SDL_FINGERDOWN: return HandleTouchScreen(event, TouchPhase::Began);
    case SDL_FINGERMOTION: return HandleTouchScreen(event, TouchPhase::Moved);
    case SDL_FINGERUP: return HandleTouchScreen(event, TouchPhase::Ended);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return HandleMouseButton(event);
    default: return runtime.device.profile.hasMouse ? HandleMouse(event) : HandleMouseAsFinger(event);
    }
}

// Keeps the record of held buttons that the pump needs to follow a drag, then passes the event on
// as a mouse or a finger. Made-up releases come through here too and clear their button like real
// ones.
void EventPump::HandleMouseButton(const SDL_Event& event) {
    const std::uint32_t mask = SDL_BUTTON(event.button.button);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        heldButtons |= mask;
        // If the late release never came, the mark would otherwise swallow the release that
        // belongs to this new press.
        releasedOutside &= ~mask;
        pressWindow = event.button.windowID;
        // Forgets the reading of an earlier drag, so that the first one after this press counts as
        // new even if it is equal.
        lastReading.reset();
    } else if ((releasedOutside & mask) != 0) {
        // The system's own word, late, of a release that the pump has already played.
        releasedOutside &= ~mask;
        // The button was already cleared when the release was played, so nothing remains to be
        // reported.
        return;
    } else {
        heldButtons &= ~mask;
    }
    runtime.device.profile.hasMouse ? HandleMouse(event) : HandleMouseAsFinger(event);
}

void EventPump::HandleWindow(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL sends this event for changes made by the program as well as by the user.
        return runtime.device.SetScreenSize({event.window.data1, event.window.data2});
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: return runtime.SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: return runtime.SetPaused(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED: return runtime.SetFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return runtime.SetFocused(false);
    case SDL_WINDOWEVENT_LEAVE:
        // With a button down the drag goes on beyond the edge. The leave is then reported by
        // FollowMouseOutside, after the last button is released.
        if (SDL_GetMouseState(nullptr, nullptr) == 0)
            runtime.input.Report(report::MouseLeave{});
        return;
    default: return;
    }
}

void EventPump::HandleKey(const SDL_Event& event) {
    // The system's own state has already read every event of this batch, a later release of Ctrl too.
    controlHeld = (event.key.keysym.mod & KMOD_CTRL) != 0;
    // Comes after controlHeld is set, so Ctrl is tracked even for keys that the game does not get.
    if (PlugsInADevice(event))
        return;
    runtime.input.Report(
        report::Key{Translate(event.key.keysym), event.type == SDL_KEYDOWN, event.key.repeat != 0});
}

// Ctrl+Alt+K plugs a hardware keyboard into the device or out of it, and Ctrl+Alt+M a mouse, as a player
// would while the game runs. The game never sees these keys.
bool EventPump::PlugsInADevice(const SDL_Event& event) {
    const bool both = (event.key.keysym.mod & KMOD_CTRL) && (event.key.keysym.mod & KMOD_ALT);
    const SDL_Keycode key = event.key.keysym.sym;
    if (!both || (key != SDLK_k && key != SDLK_m))
        return false;
    // Acts on the first press only, so holding the keys down does not switch the device back and
    // forth.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        Device& device = runtime.device;
        if (key == SDLK_k)
            device.SetHardwareKeyboardConnected(!device.hardwareKeyboardConnected);
        else
            device.mouseConnected = !device.mouseConnected;
    }
    // Repeats and the release are held back as well, as long as both modifiers are down; otherwise
    // the game would see a release without a press.
    return true;
}

// SDL's finger ids can be any number, while the game gets the small index of a slot. A finger
// keeps its slot until it lifts. If ids 71 and 85 hold slots 0 and 1 and 71 lifts, a new finger 90
// gets slot 0 while 85 stays in 1.
void EventPump::HandleTouchScreen(const SDL_Event& event, TouchPhase phase) {
    auto place = std::ranges::find(touchIds, std::optional(event.tfinger.fingerId));
    // A finger without a slot takes the first free one, and a new slot is added only when none is
    // free.
    if (place == touchIds.end())
        place = std::ranges::find(touchIds, std::optional<std::int64_t>());
    if (place == touchIds.end())
        place = touchIds.emplace(place);
    *place = phase == TouchPhase::Ended ? std::nullopt : std::optional(event.tfinger.fingerId);
    // SDL gives touch positions as fractions of the window from the top left, and the game counts
    // y from the bottom.
    const Vec2 position = Vec2(event.tfinger.x, 1 - event.tfinger.y) * Vec2(runtime.device.ScreenSize());
    runtime.input.Report(report::Finger{static_cast<int>(place - touchIds.begin()), phase, position});
}

void EventPump::HandleMouse(const SDL_Event& event) {
    Input& input = runtime.input;
    if (event.type == SDL_MOUSEMOTION) {
        input.Report(report::MouseMove{ToScreen(event.motion.x, event.motion.y)});
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        // The move goes first, so that the press or release happens at the event's own position
        // even if no motion came before it.
        input.Report(report::MouseMove{ToScreen(event.button.x, event.button.y)});
        input.Report(report::Key{TranslateButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN});
    } else if (event.type == SDL_MOUSEWHEEL) {
        // The precise values keep the fractions of a step that touchpads and smooth wheels send.
        input.Report(report::Wheel{{event.wheel.preciseX, event.wheel.preciseY}});
    }
}

// The left button is the finger and the other buttons do nothing. With Ctrl held at the press, a
// second finger joins in for a pinch.
void EventPump::HandleMouseAsFinger(const SDL_Event& event) {
    // A finger that is not down has no position, so motion without a press is dropped.
    if (event.type == SDL_MOUSEMOTION && fingerDown) {
        MoveFingers(TouchPhase::Moved, ToScreen(event.motion.x, event.motion.y));
    } else if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
               event.button.button == SDL_BUTTON_LEFT) {
        const Vec2 mouse = ToScreen(event.button.x, event.button.y);
        fingerDown = event.type == SDL_MOUSEBUTTONDOWN;
        // Decided at the press and kept until the next one, so letting go of Ctrl halfway does not
        // strand the second finger: it moves and lifts with the first.
        if (fingerDown)
            pinchCenter = controlHeld ? std::optional(mouse - PINCH_REACH) : std::nullopt;
        MoveFingers(fingerDown ? TouchPhase::Began : TouchPhase::Ended, mouse);
    }
}

// The second finger mirrors the mouse through the centre. A press at (500, 300) sets the centre to
// (460, 260) and the second finger to (420, 220); moving the mouse away spreads the two.
void EventPump::MoveFingers(TouchPhase phase, Vec2 mouse) {
    runtime.input.Report(report::Finger{0, phase, mouse});
    if (pinchCenter)
        runtime.input.Report(report::Finger{1, phase, 2.0f * *pinchCenter - mouse});
}

// Turns SDL's window position, y downward, into the middle of that pixel with y upward. On a
// screen 600 high, (10, 0) becomes (10.5, 599.5) and (10, 599) becomes (10.5, 0.5). It also notes
// the raw position, by which FollowMouseOutside tells whether the mouse has moved.
Vec2 EventPump::ToScreen(int x, int y) {
    lastMouse = {x, y};
    return Vec2(x, runtime.device.ScreenSize().y - 1 - y) + 0.5f;
}

} // namespace qeld::engine
