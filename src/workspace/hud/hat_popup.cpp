/*
 * Announces a new hat with a card that a green box sweeps open, and moves the card out of the way
 * while it shows. Update starts Announce as a task when a hat is pending and no announcement runs.
 * While the task runs, LateUpdate picks a free spot on each frame or hides the notice. The two
 * meet in `hidden`, which stops the task's display clock. Between announcements the popup has no
 * size.
 */
#include "workspace/hud/hat_popup.h"

#include "content/catalogue/hat_so.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/time.h"
#include "engine/scene/tween.h"
#include "script/values/operations/code_utilities.h"
#include "ui/sound/audio_event_manager.h"
#include "ui/widgets/templates.h"
#include "workspace/errors/errors_on_screen.h"
#include "workspace/hud/bar/bar_metrics.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>

namespace qeld {
namespace {

using engine::Rect;

constexpr float SWEEP_SECONDS = 0.3f;
constexpr float DISPLAY_SECONDS = 4;
constexpr engine::Vec2 SIZE{420, 88};
constexpr float SMALLEST_FONT = 14;
constexpr engine::Color SWEEP_GREEN{0.42f, 0.78f, 0.38f, 1};

// Where a rectangle stays put while it folds, as a share of its width.
constexpr float LEFT = 0;
constexpr float MIDDLE = 0.5f;
constexpr float RIGHT = 1;

// For a rectangle that is stretched over its parent, which a new pivot does not move. At a scale of 0 it is
// inactive.
engine::Task<> TweenScaleX(engine::RectTransform& rect, float pivot, float from, float to) {
    rect.SetPivot({pivot, MIDDLE});
    return engine::Tween(rect, {.seconds = SWEEP_SECONDS}, [&rect, from, to](float share) {
        // The parent's pivot share stays fixed as the width changes, and `from` may be larger than
        // `to`, which folds the rectangle away.
        const float scale = engine::SmoothStep(from, to, share);
        rect.SetLocalScale({scale, 1, 1});
        rect.Owner().SetActive(scale > 0);
    });
}

} // namespace

void HatPopup::OnCreated() {
    const engine::Node root = engine::Node(*this).Fixed({});
    group = &root.Add<engine::CanvasGroup>();
    // The notice is only there to be read, so touches go through to what lies beneath.
    group->blocksRays = false;

    // The shift is applied to this child and not to the root, so the root's rectangle keeps
    // marking the upper spot.
    const engine::Node shifted = root.Child("Place").Stretch();
    place = &shifted.GetRect();

    const engine::Node card = shifted.Child("Notice").Stretch().Active(false);
    AddCard(card, PortColor::Content, style::CORNER);
    text = &AddPlainLabel(card.Child("Text").Stretch(style::GAP), style::BODY, PortColor::Text,
                          engine::TextAlignment::Center);
    text->SetAutoSize(engine::Label::SizeRange{SMALLEST_FONT, style::BODY.size});
    notice = &card.GetRect();

    const engine::Node box = shifted.Child("GreenBox").Stretch().Active(false);
    AddPanel(box, [](const ColorTheme&) { return SWEEP_GREEN; });
    greenOverlayBox = &box.GetRect();
}

void HatPopup::Update() {
    // The exchange empties the field, so a hat is announced once; one that is set during an
    // announcement waits for its end.
    if (pendingHat && !announcing.IsRunning())
        announcing = Announce(std::exchange(pendingHat, nullptr));
}

void HatPopup::LateUpdate() {
    if (announcing.IsRunning())
        KeepOffHeaders();
}

// Tries the upper spot, then the one above the bottom stack. Error messages rule a spot out. Among
// those left, the first that misses all gathered headers wins, then the first that misses the
// active window's header, and failing that simply the first.
void HatPopup::KeepOffHeaders() {
    std::vector<Rect> headers;
    for (const Window* window : workspace.OpenWindows()) {
        if (window->IsActiveAndEnabled() && !window->IsFullscreen())
            headers.push_back(window->HeaderWorldRect());
    }
    const std::vector<Rect> errors = ErrorMessagesOnScreen(workspace);
    const Window* inUse = workspace.activeWindow.Get();
    const auto missesAll = [](const std::vector<Rect>& rects, const Rect& spot) {
        return std::ranges::none_of(rects, [&spot](const Rect& rect) { return rect.Overlaps(spot); });
    };
    const auto missesInUse = [inUse](const Rect& spot) {
        return !inUse || !inUse->IsActiveAndEnabled() || !inUse->HeaderWorldRect().Overlaps(spot);
    };

    const Rect top = GetRect().WorldRect();
    // Moves the rectangle so that its lower edge lies one gap above the stack: from 900 to a
    // target of 200 the shift is -700.
    const Rect bottom = top.Moved({0, BarMetrics::OfThisScreen().StackTop() + style::GAP - top.min.y});
    std::vector<Rect> spots;
    for (const Rect& spot : {top, bottom}) {
        if (missesAll(errors, spot))
            spots.push_back(spot);
    }
    hidden = spots.empty();
    group->SetAlpha(hidden ? 0 : 1);
    if (hidden)
        return;
    const auto clear =
        std::ranges::find_if(spots, [&](const Rect& spot) { return missesAll(headers, spot); });
    const auto chosen = clear != spots.end() ? clear : std::ranges::find_if(spots, missesInUse);
    const Rect spot = chosen != spots.end() ? *chosen : spots.front();
    // The offset is measured from the root's own rectangle, so the upper spot gives zero and
    // shifts do not add up over the frames.
    place->SetAnchoredPosition(GetRect().ToLocalVector(spot.min - top.min));
}

engine::Task<> HatPopup::Announce(const HatSO* hat) {
    text->SetText(CodeUtilities::LocalizeAndFormat("new_hat_unlocked", {hat}));
    AudioEventManager::PlaySound(SoundEffectType::CosmeticUnlock, {});

    // Card and box are stretched over this node, so it needs its size before the sweep begins.
    engine::Node(*this).Fixed(SIZE);
    co_await TweenScaleX(*greenOverlayBox, LEFT, 0, 1);
    // The last announcement left the notice folded to 0 and inactive. It is brought back while the
    // green box covers it fully, so it does not pop into sight.
    notice->SetLocalScale(engine::Vec3(1));
    notice->Owner().SetActive(true);
    // The pivot is now on the right, so the box goes on in the same direction and uncovers the
    // notice from the left.
    co_await TweenScaleX(*greenOverlayBox, RIGHT, 1, 0);
    // Only the time in sight counts: a notice that errors hid is read once they go.
    for (double shown = 0; shown < DISPLAY_SECONDS;) {
        co_await engine::NextFrame();
        if (!hidden)
            shown += engine::Time::DeltaTime();
    }
    co_await TweenScaleX(*notice, MIDDLE, 1, 0);
    engine::Node(*this).Fixed({});
}

} // namespace qeld
