/*
 * Keeps a pool of frame images and matches it to the wanted targets on each Update. Targets that
 * already have a frame claim it first; the others go to PlaceNew, which takes over a fading frame
 * nearby, reuses a spent one or creates one. A last pass over the pool moves opacities, advances
 * slides and lays out the images. Rectangles are measured in the frames' own space, and times are
 * unscaled, so a changed time scale slows neither pulse, fade nor slide.
 */
#include "tutorial/overlay/outlines.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/node.h"
#include "engine/scene/time.h"
#include "tutorial/overlay/screen_regions.h"
#include "tutorial/step/tutorial_settings.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <cmath>

namespace qeld {
namespace {

using engine::Rect;

// The border swells outwards by up to this much with the pulse.
constexpr float PULSE_REACH = 6;
constexpr float PULSE_SPEED = 5;

// Maps the sine to the range 0 to 1: at `now` 0 it gives 0.5, and one full swell takes 2π / 5,
// about 1.26 seconds.
float Pulse(double now) {
    return static_cast<float>(std::sin(PULSE_SPEED * now)) * 0.5f + 0.5f;
}

float DistanceSquared(engine::Vec2 a, engine::Vec2 b) {
    return glm::dot(a - b, a - b);
}

} // namespace

Outlines::Outlines(const TutorialSettings& root, engine::RectTransform& parent, int sortingOrder,
                   const engine::Sprite* frameSource, Workspace* workspace)
    : _root(root),
      _space(engine::Node(parent).Child("Frames").Stretch().GetRect()),
      _frameSource(frameSource),
      _workspace(workspace) {
    _space.Owner().Add<engine::Canvas>(sortingOrder).receivesRays = false;
}

// Sizes (100, 40) and (130, 80) differ by (30, 40), which is 50 long; with centres 10 apart the
// result is 60.
float Outlines::Distance(const Rect& a, const Rect& b) {
    return glm::length(a.Size() - b.Size()) + glm::length(a.Center() - b.Center());
}

Rect Outlines::SlideStep(const Rect& from, const Rect& to, float t) {
    return ScreenRegions::Lerp(from, to, engine::SmoothStep(0, 1, t));
}

// The raw pointers stored here are used only within the Update that collects them.
void Outlines::Collect(const UiList& targets, const engine::Color& color) {
    for (const UiRef& entry : targets) {
        if (IsShown(entry))
            _wanted.push_back({entry.Get(), color});
    }
}

Outlines::Outline& Outlines::CreateImage() {
    engine::Image& image = engine::Node(_space).Child("Frame").Add<engine::Image>(_frameSource);
    image.SetFillCenter(false);
    image.SetPixelsPerUnitMultiplier(_root.FrameThinness);
    image.rayTarget = false;
    image.Owner().SetActive(false);
    // Growing the vector may move its elements, so pointers and references to outlines taken
    // before this call must not be used after it.
    _outlines.push_back({.Image = &image});
    return _outlines.back();
}

void Outlines::Update(const UiList& framed, const UiList& looked, bool jump) {
    const double now = engine::Time::UnscaledNow();
    const float p = Pulse(now);
    _wanted.clear();
    _new.clear();
    Collect(framed, _root.FrameColor);
    Collect(looked, _root.LookFrameColor);
    for (Outline& outline : _outlines)
        outline.Wanted = false;

    // A frame stays on its target; a target listed twice gets two frames.
    for (const Wanted& wanted : _wanted) {
        // The Wanted test stops a second entry from claiming the same frame. A frame still fading
        // out on this target matches too, and brightens again from its present opacity.
        const auto follows = [&](const Outline& o) { return !o.Wanted && o.Target.Get() == wanted.target; };
        if (auto found = std::ranges::find_if(_outlines, follows); found != _outlines.end()) {
            found->Wanted = true;
            found->Color = wanted.color;
        } else {
            _new.push_back(wanted);
        }
    }
    // This waits until the kept frames are claimed; otherwise a new target could take over a frame
    // whose own target comes later in the list.
    for (const Wanted& wanted : _new)
        PlaceNew(wanted, now, jump);

    const float fade = _root.Scaled(_root.FrameFadeSeconds);
    // The share of a full fade that this frame covers: 0.02 s of a 0.2 s fade gives 0.1. A fade
    // length of 0 completes at once and avoids the division.
    const float step = fade <= 0 ? 1 : engine::Time::UnscaledDeltaTime() / fade;
    const float slide = _root.Scaled(_root.FrameSlideSeconds);
    for (Outline& outline : _outlines) {
        const float target = outline.Wanted ? 1 : 0;
        outline.Alpha = jump ? target : engine::MoveTowards(outline.Alpha, target, step);
        // An unwanted frame keeps its last rectangle and fades out there, even if its target has
        // moved or died.
        if (const engine::RectTransform* followed = outline.Target; outline.Wanted && followed) {
            const Rect live = Measure(*followed);
            outline.Rect = live;
            if (outline.SlideStart >= 0) {
                // The slide's end is the live rectangle, so a frame gliding to a moving target
                // still lands on it.
                const float t = slide > 0 ? static_cast<float>((now - outline.SlideStart) / slide) : 1;
                if (jump || t >= 1)
                    outline.SlideStart = -1;
                else
                    outline.Rect = SlideStep(outline.SlideFrom, live, t);
            }
        }
        engine::Image* image = outline.Image;
        if (!image)
            continue;
        if (image->Owner().IsActive() != (outline.Alpha > 0))
            image->Owner().SetActive(outline.Alpha > 0);
        if (outline.Alpha > 0) {
            Place(outline, outline.Rect, _root.FramePadding + PULSE_REACH * p);
            // A copy is dimmed, so the factors do not build up from frame to frame. The pulse
            // moves opacity between 0.6 and 1 of the fade's value.
            engine::Color color = outline.Color;
            color.a *= (0.6f + 0.4f * p) * outline.Alpha;
            image->SetColor(color);
        }
    }
}

// A fading frame near the new target slides over to it; otherwise a spent frame, or a new one, fades in.
void Outlines::PlaceNew(const Wanted& wanted, double now, bool jump) {
    const Rect r = Measure(*wanted.target);
    Outline* chosen = nullptr;
    if (!jump) {
        float nearest = 0;
        for (Outline& o : _outlines) {
            if (o.Wanted || o.Alpha <= 0 || ScreenRegions::Apart(o.Rect, r, _root.FrameSlideDistance))
                continue;
            const float distance = Distance(o.Rect, r);
            if (!chosen || distance < nearest) {
                chosen = &o;
                nearest = distance;
            }
        }
        if (chosen) {
            // The slide starts where the frame was last placed, perhaps partway through an earlier
            // slide. Its opacity is kept, so it does not blink.
            chosen->SlideFrom = chosen->Rect;
            chosen->SlideStart = _root.Scaled(_root.FrameSlideSeconds) > 0 ? now : -1;
        }
    }
    if (!chosen) {
        // Opacity alone is not enough: a frame claimed earlier in this Update can still be at 0.
        const auto spent =
            std::ranges::find_if(_outlines, [](const Outline& o) { return !o.Wanted && o.Alpha <= 0; });
        chosen = spent != _outlines.end() ? &*spent : &CreateImage();
        chosen->Alpha = 0;
        chosen->SlideStart = -1;
        chosen->Rect = r;
    }
    chosen->Target = wanted.target;
    chosen->Wanted = true;
    chosen->Color = wanted.color;
}

Rect Outlines::Measure(const engine::RectTransform& target) const {
    return ScreenRegions::LocalRect(target, _space,
                                    _workspace ? _workspace->overlays.tooltip.Get() : nullptr);
}

Rect Outlines::FrameRect(const Rect& target, float padding, const Rect& room) {
    const engine::Vec2 centre = target.Center();
    const engine::Vec2 reach = glm::min(centre - room.min, room.max - centre);
    // With its centre on or beyond the room's edge, a target has no reach to shrink to, and the
    // half size would be zero or negative.
    if (reach.x <= 0 || reach.y <= 0)
        return target.Expanded(padding);
    // In a room from 0 to 100, a target 10 wide centred at 10 with padding 10 wants a half width
    // of 15 but gets 10, so its frame spans 0 to 20.
    const engine::Vec2 half = glm::min(target.Size() / 2.0f + padding, reach);
    return {centre - half, centre + half};
}

// A control that stands on the keyboard from edge to edge would otherwise show only its frame's top edge, as
// a line across the screen. Controls on the keyboard itself are framed over it.
Rect Outlines::Room(const Rect& target) const {
    Rect room = _space.LocalRect();
    if (const int keyboard = Window::CurrentKeyboardPx(); keyboard > 0) {
        const float top = _space.ToLocal(engine::Vec2(0, static_cast<float>(keyboard))).y;
        // One unit of slack absorbs small differences: with `top` at 400, a target starting at
        // 399.5 is kept above the keyboard, while one starting at 300 has the whole space.
        if (target.min.y >= top - 1)
            room.min.y = std::max(room.min.y, top);
    }
    return room;
}

void Outlines::Place(Outline& outline, const Rect& r, float padding) const {
    engine::RectTransform& frame = outline.Image->GetRect();
    const engine::Vec2 centre(0.5f);
    if (frame.AnchorMin() != centre || frame.AnchorMax() != centre)
        frame.SetAnchors(centre, centre);
    if (frame.Pivot() != centre)
        frame.SetPivot(centre);
    const Rect placed = FrameRect(r, padding, Room(r));
    // With both anchors at the centre, the position is an offset from the space's centre and
    // SizeDelta is the full size.
    const engine::Vec2 position = placed.Center() - _space.LocalRect().Center();
    const engine::Vec2 size = placed.Size();
    if (DistanceSquared(frame.AnchoredPosition(), position) > 1e-10f)
        frame.SetAnchoredPosition(position);
    if (DistanceSquared(frame.SizeDelta(), size) > 1e-10f)
        frame.SetSizeDelta(size);
}

// Targets are kept, so a later Update that wants one finds its old frame and fades it in from 0.
void Outlines::Clear() {
    for (Outline& outline : _outlines) {
        outline.Wanted = false;
        outline.Alpha = 0;
        outline.SlideStart = -1;
        if (engine::Image* image = outline.Image; image && image->Owner().IsActive())
            image->Owner().SetActive(false);
    }
}

} // namespace qeld
