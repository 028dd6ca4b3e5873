/*
 * Turns calls such as Tap, Type or Pinch into input reports for a running engine and steps its
 * frames, so that the caller alone decides when game time passes. Most gestures end in Report,
 * which returns once the engine has taken in what was queued. Targets given by name are searched
 * for in the live object tree at the moment of the call. Only the wait for other threads and the
 * stay in the background follow the real clock.
 */
#include "driver/screen_driver.h"

#include "engine/base/files/assets.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/events/raycast.h"
#include "engine/canvas/rect_transform.h"
#include "engine/host/window.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace qeld {

using namespace engine;

namespace {

constexpr auto PATIENCE = std::chrono::seconds(30);

// Drops everything from a "<" to the next ">", so "<b>Play</b>" becomes "Play". A "<" with no ">"
// after it is kept as text, as in "a < b".
std::u16string WithoutTags(std::u16string_view text) {
    std::u16string plain;
    while (!text.empty()) {
        const size_t tagEnd = text.front() == '<' ? text.find('>') : text.npos;
        if (tagEnd == text.npos)
            plain += text.front();
        text.remove_prefix(tagEnd == text.npos ? 1 : tagEnd + 1);
    }
    return plain;
}

bool IsCalled(const Object& object, std::string_view name) {
    const Label* label = object.Get<Label>();
    return object.name == name || (label && WithoutTags(label->Text()) == ToUtf16(name));
}

// A button's label is usually no ray target itself, so a hit on the widget around it counts too.
bool IsReachable(const Object& object) {
    const RectTransform* rect = RectOf(object);
    const Object* hit = rect ? Raycast(rect->WorldRect().Center()) : nullptr;
    if (!hit)
        return false;
    // With a click handler around the object, a hit anywhere inside that handler's widget counts.
    // Without one, the hit must lie inside the object itself.
    const auto* widget = dynamic_cast<const Component*>(object.GetInParents<IClickHandler>());
    return hit->IsInside(widget ? widget->Owner() : object);
}

// Searches depth first, a parent before its children, and skips an inactive object with all that
// is below it. A match that is covered does not end the search, so a later one of the same name
// can still be found.
Object* FindReachableIn(Object& object, std::string_view name) {
    if (!object.IsActiveInHierarchy())
        return nullptr;
    if (IsCalled(object, name) && IsReachable(object))
        return &object;
    for (const auto& child : object.Children()) {
        if (Object* found = FindReachableIn(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

ScreenDriver::ScreenDriver(DeviceProfile chosen) : profile(std::move(chosen)) {
    // OpenAL Soft reads this variable when it starts, so it must be set before the runtime exists.
    // With "null" it needs no sound device.
    setenv("ALSOFT_DRIVERS", "null", true);
    // The document picker stays in a folder of the test's own.
    services.documentsRoot = services.documentsHome = data.path / "Documents";
    engine::FileSystem::CreateFolders(services.documentsRoot);
    runtime.emplace(profile, services, data.path, audioOutput);
}

ScreenDriver::~ScreenDriver() = default;

void ScreenDriver::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame)
        runtime->Step(FRAME_SECONDS);
    framesStepped += frames;
}

void ScreenDriver::Wait(float seconds) {
    // Rounds up to whole frames: 0.02 seconds are 1.2 frames, so 2 run. Zero seconds run none.
    Step(CeilToInt(seconds / FRAME_SECONDS));
}

// The first loop runs frames as fast as it can, up to 1200 for the default 20 seconds; the second
// sleeps between frames to give worker threads real time. A condition that ends the first loop is
// asked again by the second without a frame in between, so one that keeps state must still hold
// then.
void ScreenDriver::WaitUntil(const std::function<bool()>& condition, float seconds) {
    for (int frames = CeilToInt(seconds / FRAME_SECONDS); frames > 0 && !condition(); --frames)
        Step();
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("What the test waited for never happened.");
        std::this_thread::sleep_for(std::chrono::duration<float>(FRAME_SECONDS));
        Step();
    }
}

Object* ScreenDriver::FindReachable(std::string_view nameOrLabel) {
    return FindReachableIn(runtime->world.Root(), nameOrLabel);
}

bool ScreenDriver::CanReach(const engine::Object& object) const {
    return object.IsActiveInHierarchy() && IsReachable(object);
}

// Finds the text anywhere within a label, while a search by name needs the whole label to match. A
// label covered by something else counts too.
bool ScreenDriver::ShowsText(std::string_view text) {
    const Rect screen{Vec2(0), ScreenSize()};
    return std::ranges::any_of(runtime->world.Root().GetAllInChildren<Label>(), [&](const Label* label) {
        return label->IsActiveAndEnabled() && RectOf(label->Owner())->WorldRect().Overlaps(screen) &&
               WithoutTags(label->Text()).find(ToUtf16(text)) != std::u16string::npos;
    });
}

Vec2 ScreenDriver::PointOf(const Target& target) {
    if (const auto* point = std::get_if<Vec2>(&target.place))
        return *point;
    const auto* name = std::get_if<std::string>(&target.place);
    const Object* object = name ? FindReachable(*name) : std::get<const Object*>(target.place);
    // Only a search by name can end in null, since a Target made from an object holds its address;
    // so name is set here.
    if (!object)
        throw std::runtime_error("Nothing called \"" + *name + "\" can be reached on the screen.");
    return RectOf(*object)->WorldRect().Center();
}

void ScreenDriver::Tap(const Target& target) {
    Hold(target, 0);
}

void ScreenDriver::Hold(const Target& target, float seconds) {
    PointerDown(target);
    Wait(seconds);
    PointerUp();
}

void ScreenDriver::Drag(const Target& from, Vec2 offset, int frames) {
    PointerDown(from);
    PointerMoveBy(offset, frames);
    PointerUp();
}

void ScreenDriver::DragAndHold(const Target& from, Vec2 offset, int frames) {
    // Long enough for the speed that the view would slide on with to die away.
    constexpr int STILL_FRAMES = 20;
    PointerDown(from);
    PointerMoveBy(offset, frames);
    Step(STILL_FRAMES);
    PointerUp();
}

void ScreenDriver::PointerMoveBy(Vec2 offset, int frames) {
    // A copy, because PointerMove overwrites the pointer. Each place is reckoned from it, so
    // rounding does not add up: an offset of 100 over 10 frames goes to 10, 20 and so on up to
    // 100.
    const Vec2 start = pointer;
    for (int frame = 1; frame <= frames; ++frame)
        PointerMove(start + offset * static_cast<float>(frame) / static_cast<float>(frames));
}

void ScreenDriver::PointerDown(const Target& target) {
    pointer = PointOf(target);
    if (!profile.hasMouse)
        return Finger(0, TouchPhase::Began, pointer);
    // The mouse has to arrive before its button goes down, or the press would land where it was
    // last.
    Hover(pointer);
    Report(report::Key{KeyCode::Mouse0, true});
}

void ScreenDriver::PointerMove(Vec2 position) {
    pointer = position;
    profile.hasMouse ? Hover(pointer) : Finger(0, TouchPhase::Moved, pointer);
}

void ScreenDriver::PointerUp() {
    profile.hasMouse ? Report(report::Key{KeyCode::Mouse0, false}) : Finger(0, TouchPhase::Ended, pointer);
    Step();
}

void ScreenDriver::Finger(int id, TouchPhase phase, Vec2 position) {
    Report(report::Finger{id, phase, position});
}

void ScreenDriver::Pinch(Vec2 center, float startGap, float endGap, int frames) {
    for (int frame = 0; frame <= frames + 1; ++frame) {
        const TouchPhase phase = frame == 0       ? TouchPhase::Began
                                 : frame > frames ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
        const Vec2 reach(Lerp(startGap, endGap, static_cast<float>(frame) / static_cast<float>(frames)) / 2,
                         0);
        // Queued without a frame, so that finger 1's report below sends both on together. Going
        // from a gap of 100 to 300 in 10 frames, frame 5 has a gap of 200, with each finger 100
        // from the center.
        runtime->input.Report(report::Finger{0, phase, center - reach});
        Finger(1, phase, center + reach);
    }
    Step();
}

void ScreenDriver::Hover(const Target& target) {
    Report(report::MouseMove{PointOf(target)});
}

void ScreenDriver::RightClick(const Target& target) {
    Hover(target);
    Press(KeyCode::Mouse1);
}

void ScreenDriver::Wheel(const Target& target, float notches) {
    Hover(target);
    Report(report::Wheel{{0, notches}});
}

void ScreenDriver::Press(KeyCode key, KeyModifiers modifiers) {
    SetModifiers(modifiers, true);
    Report(report::Key{key, true});
    // The key press has been taken in by now, with the modifiers held. Their release is only
    // queued here and goes out with the key's.
    SetModifiers(modifiers, false);
    Report(report::Key{key, false});
}

void ScreenDriver::Type(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    for (size_t index = 0; index < units.size();) {
        // NextCodePoint moves index past the whole character, so one made of two UTF-16 units is
        // sent as one text and not torn in half.
        const size_t start = index;
        const char32_t character = NextCodePoint(units, index);
        if (character == '\n' || character == '\t')
            Press(character == '\n' ? KeyCode::Return : KeyCode::Tab);
        else
            Report(report::Text{units.substr(start, index - start)});
    }
}

void ScreenDriver::Rotate() {
    const Vec2i size = runtime->device.ScreenSize();
    runtime->device.SetScreenSize({size.y, size.x});
    Step(2);
}

void ScreenDriver::GoToBackground() {
    runtime->SetPaused(true);
}

bool ScreenDriver::StayInBackground(float realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
    auto last = std::chrono::steady_clock::now();
    while (runtime->device.backgroundWork.IsClaimed() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::duration<float>(FRAME_SECONDS));
        const auto now = std::chrono::steady_clock::now();
        // Passes on the time measured since the last pass, because a sleep may last longer than it
        // was asked to.
        runtime->StepInBackground(std::chrono::duration<float>(now - std::exchange(last, now)).count());
    }
    return runtime->device.backgroundWork.IsClaimed();
}

void ScreenDriver::ComeBack() {
    runtime->SetPaused(false);
    runtime->SetFocused(true);
    Step();
}

Bitmap ScreenDriver::Screenshot() {
    RequireOffscreenContext();
    runtime->graphics.Render();
    return runtime->graphics.ReadScreen();
}

Bitmap ScreenDriver::SaveScreenshot(std::string_view name) {
    const Path folder = Assets::Root().parent_path() / "screenshots";
    FileSystem::CreateFolders(folder);
    Bitmap picture = Screenshot();
    FileSystem::Write(folder / fmt::format("{}.png", name), EncodePng(picture));
    return picture;
}

// Runs at least one frame, then more while reports are pending. This also drains what SetModifiers
// or Pinch queued before, so a caller may check the outcome straight away.
void ScreenDriver::Report(InputReport report) {
    runtime->input.Report(std::move(report));
    do
        Step();
    while (runtime->input.HasPendingReports());
}

void ScreenDriver::SetModifiers(KeyModifiers modifiers, bool down) {
    for (const auto [wanted, key] :
         {std::pair(modifiers.shift, KeyCode::LeftShift), std::pair(modifiers.control, KeyCode::LeftControl),
          std::pair(modifiers.alt, KeyCode::LeftAlt)}) {
        if (wanted)
            runtime->input.Report(report::Key{key, down});
    }
}

} // namespace qeld
