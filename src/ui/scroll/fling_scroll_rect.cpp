/*
 * Adds edge rules for the wheel and a fling of its own to the engine's scroll view. For the wheel,
 * the edge offset is noted before the step and any added overshoot is taken back after it. For the
 * fling, a drag collects timed positions, its release turns them into a velocity, and LateUpdate
 * coasts on that velocity around the base's own step. The base's velocity field is shared by both,
 * so the order within LateUpdate matters.
 */
#include "ui/scroll/fling_scroll_rect.h"

#include "engine/scene/time.h"

#include <cmath>

namespace qeld {
namespace {

using namespace engine;

constexpr float FLING_TIME_CONSTANT = 0.2f;
constexpr double FLING_VELOCITY_WINDOW = 0.1;
constexpr float SLOWEST_FLING = 1; // units per second

} // namespace

bool DragElasticScrollRect::StopsWheelAtEdge() const {
    return movement == ScrollMovement::Elastic && Content() && IsActiveAndEnabled();
}

void DragElasticScrollRect::OnWheel(PointerEvent& event) {
    if (!StopsWheelAtEdge())
        return ScrollView::OnWheel(event);
    // Taken before the base moves the content, as StopAtEdge needs the overshoot from before the
    // step.
    const Vec2 before = EdgeOffset();
    ScrollView::OnWheel(event);
    StopAtEdge(before);
}

void DragElasticScrollRect::WheelStep(Vec2 delta) {
    if (StopsWheelAtEdge()) {
        const Vec2 before = EdgeOffset();
        SetContentPosition(ContentPosition() + delta);
        StopAtEdge(before);
    } else if (Content()) {
        Content()->SetAnchoredPosition(ContentPosition() + delta);
    }
}

// A step may keep the overshoot that it started with, but never deepens it.
void DragElasticScrollRect::StopAtEdge(Vec2 offsetBefore) {
    const Vec2 after = EdgeOffset();
    Vec2 correction(0);
    for (const Axis axis : BOTH_AXES) {
        // An offset that grows from 10 to 30 is allowed 10 and corrected by 20. One that goes from
        // -5 to 8 has crossed to the other edge, so nothing is allowed and all 8 are corrected.
        const float allowed = (offsetBefore[axis] >= 0) == (after[axis] >= 0) ? offsetBefore[axis] : 0;
        if (std::abs(after[axis]) > std::abs(allowed))
            correction[axis] = after[axis] - allowed;
    }
    SetContentPosition(ContentPosition() + correction);
}

void DragElasticScrollRect::ClampToEdges() {
    // The edge offset is the move that brings the content back inside, so adding it is enough.
    if (Content())
        SetContentPosition(ContentPosition() + EdgeOffset());
}

void FlingScrollRect::OnBeginDrag(PointerEvent& event) {
    DragElasticScrollRect::OnBeginDrag(event);
    dragSamples.clear();
    // An untracked drag, such as one by a second pointer, keeps whatever velocity the base gives
    // it.
    trackingDrag = FlingEnabled() && event.IsPrimary();
}

void FlingScrollRect::OnEndDrag(PointerEvent& event) {
    DragElasticScrollRect::OnEndDrag(event);
    if (!std::exchange(trackingDrag, false))
        return;
    // Follows the base's OnEndDrag, so that this velocity is the one that stays.
    if (inertia)
        velocity = FlingSuspended() ? Vec2(0) : ReleaseVelocity();
    dragSamples.clear();
}

void FlingScrollRect::OnDisable() {
    trackingDrag = false;
    DragElasticScrollRect::OnDisable();
}

// The first sample stays the newest one that is at least a window old.
void FlingScrollRect::AddDragSample() {
    const double now = Time::UnscaledNow();
    dragSamples.push_back({now, ContentPosition()});
    // With samples at 0, 0.05 and 0.12 and a new one at 0.16, the first is dropped and 0.05 stays,
    // so the speed is measured over 0.11 seconds.
    while (dragSamples.size() >= 2 && now - dragSamples[1].time >= FLING_VELOCITY_WINDOW)
        dragSamples.erase(dragSamples.begin());
}

Vec2 FlingScrollRect::ReleaseVelocity() {
    if (!Content())
        return Vec2(0);
    // A sample at the release itself makes a pause before letting go count, which lowers the
    // speed.
    AddDragSample();
    const auto seconds = static_cast<float>(dragSamples.back().time - dragSamples.front().time);
    // Zero when there is a single sample, as after a clear in the same frame.
    return seconds > 0 ? (ContentPosition() - dragSamples.front().position) / seconds : Vec2(0);
}

void FlingScrollRect::LateUpdate() {
    if (!FlingEnabled())
        return DragElasticScrollRect::LateUpdate();

    // A coasting axis has no speed during the base's step, which would add inertia of its own.
    const Vec2 coasting = Coast();
    DragElasticScrollRect::LateUpdate();
    for (const Axis axis : BOTH_AXES) {
        // An axis that did not coast keeps the velocity that the base has just given it, such as
        // that of its spring.
        if (coasting[axis] != 0)
            velocity[axis] = coasting[axis];
    }

    // Old samples would make the movement during a suspension count toward the later fling.
    if (trackingDrag && FlingSuspended())
        dragSamples.clear();
    else if (trackingDrag && Content())
        AddDragSample();
}

// Moves the content for one frame and returns the speed that is left for the next.
Vec2 FlingScrollRect::Coast() {
    const float deltaTime = Time::UnscaledDeltaTime();
    if (trackingDrag || !inertia || !Content() || deltaTime <= 0 || velocity == Vec2(0))
        return Vec2(0);

    const Vec2 overshoot = EdgeOffset();
    const float kept = std::exp(-deltaTime / FLING_TIME_CONSTANT);
    Vec2 travel(0);
    Vec2 remaining(0);
    for (const Axis axis : BOTH_AXES) {
        // An axis that is already past its edge keeps its velocity and is left to the base's
        // spring.
        if (movement == ScrollMovement::Elastic && overshoot[axis] != 0)
            continue;
        const float speed = std::exchange(velocity[axis], 0.0f);
        // The exact distance covered while the speed decays, so a fling goes equally far at any
        // frame rate. At 1000 units per second, a frame of 1/60 second moves about 16 units, and
        // the whole fling nearly 200.
        travel[axis] = (1 - kept) * speed * FLING_TIME_CONSTANT;
        remaining[axis] = std::abs(kept * speed) < SLOWEST_FLING ? 0 : kept * speed;
    }

    const Vec2 pastEdge = EdgeOffset(travel);
    for (const Axis axis : BOTH_AXES) {
        if (pastEdge[axis] == 0)
            continue;
        // Clamped content stops exactly at the edge. Otherwise it goes past, and the speed that is
        // left returns to velocity for the base's step.
        if (movement == ScrollMovement::Clamped)
            travel[axis] += pastEdge[axis];
        else
            velocity[axis] += remaining[axis]; // the spring takes over
        remaining[axis] = 0;
    }
    SetContentPosition(ContentPosition() + travel);
    return remaining;
}

} // namespace qeld
