/*
 * Moves a tilted band across the widget, pass after pass, while a sync runs. Begin wakes the owner
 * and leaves the end open; Finish only sets the end time, and LateUpdate switches the owner off
 * once the clock reaches it. BandAt and EndAfter compute geometry and timing from their arguments
 * and the constants alone.
 */
#include "cloud/sync_sweep.h"

#include "engine/canvas/node.h"
#include "engine/scene/time.h"
#include "ui/theme/themed_graphic.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace qeld {

using namespace engine;

namespace {

constexpr float BAND_ALPHA = 0.22f;

float Radians() {
    return glm::radians(SyncSweep::ANGLE_DEGREES);
}

} // namespace

SyncSweep::Band SyncSweep::BandAt(float elapsed, float width, float height) {
    const float band = WIDTH * width;
    const float sine = std::abs(std::sin(Radians()));
    const float cosine = std::cos(Radians());
    // The band starts and ends wholly outside the sweep, tilted as it is.
    const float reach = (band / 2 + height / 2 * sine) / cosine;
    float t = std::clamp(elapsed / SECONDS - std::floor(elapsed / SECONDS), 0.0f, 1.0f);
    // Eases the pass in and out: a quarter of the time covers about 0.16 of the way, half covers
    // 0.5.
    t = t * t * (3 - 2 * t);
    // The centre runs from -reach to width + reach, measured from the left edge.
    return {(width + 2 * reach) * t - reach, band, 2 * (height / 2 * cosine + sine * reach)};
}

float SyncSweep::EndAfter(float pressedAt, float elapsed) {
    // Pressed at 0.5 and done at 0.6, the sweep ends at 1.2 * max(1 + 1, 1) = 2.4; done at 3.0, it
    // ends at 1.2 * max(2, 3) = 3.6.
    return SECONDS * std::max(std::ceil(pressedAt / SECONDS) + 1, std::ceil(elapsed / SECONDS));
}

void SyncSweep::OnCreated() {
    const Node sweep = Node(*this).Stretch().Clip();
    const Node line = sweep.Child("Band").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0.5f, 0.5f});
    line.AddFill(Color::WHITE);
    line.Add<ThemedGraphic>([](const ColorTheme& theme) {
        Color color = PortPalette::Get(theme, PortColor::AccentInk);
        color.a = BAND_ALPHA;
        return color;
    });
    band = &line.GetRect();
    band->SetLocalRotation(glm::angleAxis(-Radians(), Vec3(0, 0, 1)));
    Owner().SetActive(false);
}

bool SyncSweep::Running() const {
    return Owner().IsActive();
}

void SyncSweep::Begin() {
    // A press during a sweep keeps the clock, so the band does not jump; only the end and the
    // press time change.
    if (!Running()) {
        elapsed = 0;
        Owner().SetActive(true);
        Place();
    }
    endAt = std::numeric_limits<float>::infinity();
    pressedAt = elapsed;
}

void SyncSweep::Finish() {
    endAt = EndAfter(pressedAt, elapsed);
}

void SyncSweep::LateUpdate() {
    // Unscaled time keeps the band moving when game time is slowed or stopped, and the cap keeps
    // one long frame from skipping much of a pass.
    elapsed += std::min(Time::UnscaledDeltaTime(), LONGEST_STEP);
    if (elapsed >= endAt)
        Owner().SetActive(false);
    else
        Place();
}

void SyncSweep::Place() {
    const Vec2 size = GetRect().Size();
    const Band placed = BandAt(elapsed, size.x, size.y);
    band->SetAnchoredPosition({placed.x, 0});
    band->SetSizeDelta({placed.width, placed.height});
}

} // namespace qeld
