/*
 * Plans the bubble's resting height from the largest message of the current context, so that the
 * bubble does not wander as its texts change. Update makes the plan when context, screen size or
 * language changes: it measures the messages in the live view, then the region, then the
 * kept-clear targets. In other frames it only takes over targets that changed size. Bottom turns
 * the stored plan into a height through FreeRestingBottom, so Update has to run first for its
 * answer to be current.
 */
#include "tutorial/bubble/bubble_rest.h"

#include "core/localization/localizer.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/device/device.h"
#include "tutorial/bubble/bubble_view.h"
#include "tutorial/bubble/free_spot.h"
#include "tutorial/step/step_state.h"
#include "tutorial/step/tutorial_settings.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/workspace.h"

#include <algorithm>

namespace qeld {
namespace {

using engine::Rect;

// Canvas units by which a kept-clear target may change its size before it is measured again.
constexpr float KEPT_CLEAR_SIZE_SLACK = 1;

// The main code window, as the kept-clear code of a part that asks for it.
CodeWindow* MainCodeWindow(Workspace& workspace) {
    Window* window = workspace.GetOpenWindow("main");
    return window ? window->Content<CodeWindow>() : nullptr;
}

float WantedBottom(const RestQuery& q) {
    // Never below `lowest`, which keeps the clamp's range valid when the bubble is taller than the
    // space.
    const float highest = std::max(q.lowest, q.top - q.height);
    // In the middle case the bubble and the room below it are centred together. With a centre of
    // 500, a height of 200 and 40 below, the bottom is 420 and the whole spans 380 to 620.
    const float preferred = q.atRegionBottom ? q.region.min.y + q.below
                            : q.atRegionTop  ? highest
                                             : q.region.Center().y + (q.below - q.height) / 2;
    return std::clamp(preferred, q.lowest, highest);
}

} // namespace

// Always yields a height: when no candidate is free, the wanted one is used even though it covers
// a target.
float RestingBottom(const RestQuery& q, std::span<const Rect> keptClear) {
    return FreeRestingBottom(q, keptClear).value_or(WantedBottom(q));
}

// Empty when each candidate covers a target or is out of range, which lets the caller retry with
// fewer targets.
std::optional<float> FreeRestingBottom(const RestQuery& q, std::span<const Rect> keptClear) {
    const float highest = std::max(q.lowest, q.top - q.height);
    const float wanted = WantedBottom(q);
    if (keptClear.empty())
        return wanted;
    std::vector<float> candidates{wanted, highest, q.lowest};
    for (const Rect& k : keptClear) {
        candidates.push_back(k.min.y - q.gap - q.height);
        candidates.push_back(k.max.y + q.gap + q.below);
    }
    const auto free = [&](float bottom) {
        return !FreeSpot::CoversAny(keptClear, q.centerX, q.halfWidth, bottom, q.height, q.below);
    };
    return FreeSpot::Nearest(candidates, wanted, q.lowest, highest, free);
}

BubbleRest::BubbleRest(const TutorialSettings& root, BubbleView& view, PartsFinder parts,
                       const StepState& step, Workspace& workspace)
    : _root(root), _view(view), _parts(std::move(parts)), _step(step), _workspace(workspace) {}

engine::RectTransform& BubbleRest::Bubble() const {
    return _view.Rect;
}

// Depends on the context stored by the last Update, whereas RestsAtRegionTop reads the current
// Part.
bool BubbleRest::RestsAtRegionBottom() const {
    return ScreenRegions::PhoneUpright(ScreenRegions::Measure(&_workspace)) &&
           (_context == BubbleContext::Farm || _context == BubbleContext::TechTree);
}

bool BubbleRest::RestsAtRegionTop() const {
    const ScreenShape shape = ScreenRegions::Measure(&_workspace);
    return Part && Part->RestsHigh && shape.phone && ScreenRegions::Wide(shape);
}

float BubbleRest::RoomBelow() const {
    return RestsAtRegionTop() ? 0 : _root.PiggyBelowBubble;
}

// The planned height, unless the bubble is at the moment taller than the plan.
float BubbleRest::Height() const {
    return std::max(_view.Rect.Size().y, _plannedHeight);
}

void BubbleRest::Update() {
    const std::optional<BubbleContext> context = Part ? std::optional(Part->Context) : std::nullopt;
    const engine::Device* device = engine::Device::Inst();
    const engine::Vec2 screen = device ? engine::Vec2(device->ScreenSize()) : engine::Vec2(0);
    const std::string language = Localizer::Lang();
    // Measuring lays out every message of the context, so it is skipped while nothing it depends
    // on has changed.
    if (_planned && context == _context && screen == _screen && language == _language) {
        FollowKeptClearSizes();
        return;
    }
    _planned = true;
    _context = context;
    _screen = screen;
    _language = language;
    if (!_widthHold)
        _widthHold = &_view.Rect.Owner().GetOrAdd<engine::LayoutElement>();
    // Lifts the minimum width of the previous plan; otherwise the new measurement could not come
    // out narrower than the old one.
    _widthHold->SetMin(engine::X, -1);

    // Without a part there are no messages to measure, so the planned size is zero and the current
    // size decides.
    const engine::Vec2 largest = context ? LargestBubble(ScreenMessages(*context)) : engine::Vec2(0);
    _plannedHeight = largest.y;
    PlannedWidth = largest.x;
    _widthHold->SetMin(engine::X, context ? PlannedWidth : -1);
    // Lays the view out again with its restored text and the new minimum width, since measuring
    // left it sized for another message.
    _view.RebuildLayout();
    _regionPx = ScreenRegions::BubbleRegionPx(ScreenRegions::Measure(&_workspace), context);
    MeasureKeptClear(_keepsClear, _keepsClearWhereRoom);
}

// Places move with scrolling and are kept from planning; a size that changed (a page's example that
// unfolds its farm) is taken anew, so that the bubble does not stay over what has grown.
void BubbleRest::FollowKeptClearSizes() {
    MeasureKeptClear(_measured, _measuredWhereRoom);
    // Both axes may differ by the slack: 200 by 100 and 200.6 by 100.9 count as the same, 202 by
    // 100 does not. A different number of targets also counts as a change, as when one appears or
    // is hidden.
    const auto sameSize = [](const Rect& a, const Rect& b) {
        return glm::all(
            glm::lessThanEqual(glm::abs(a.Size() - b.Size()), engine::Vec2(KEPT_CLEAR_SIZE_SLACK)));
    };
    if (!std::ranges::equal(_measured, _keepsClear, sameSize) ||
        !std::ranges::equal(_measuredWhereRoom, _keepsClearWhereRoom, sameSize)) {
        // Both lists are replaced together so that they stem from the same moment; swapping also
        // keeps the buffers for reuse.
        std::swap(_measured, _keepsClear);
        std::swap(_measuredWhereRoom, _keepsClearWhereRoom);
    }
}

// Hidden targets are left out, and both lists end up empty when the bubble has no parent.
void BubbleRest::MeasureKeptClear(std::vector<Rect>& into, std::vector<Rect>& whereRoom) const {
    into.clear();
    whereRoom.clear();
    const engine::RectTransform* space = _view.Rect.ParentRect();
    if (!space)
        return;
    for (const UiRef& entry : _step.KeptClear()) {
        if (IsShown(entry))
            into.push_back(ScreenRegions::LocalRect(*entry, *space, _workspace.overlays.tooltip));
    }
    for (const UiRef& entry : _step.KeptClearWhereRoom()) {
        if (IsShown(entry))
            whereRoom.push_back(ScreenRegions::LocalRect(*entry, *space, _workspace.overlays.tooltip));
    }
    if (Part && Part->KeepsCodeClear) {
        if (CodeWindow* main = MainCodeWindow(_workspace); main && IsShown(&main->CodeInput().GetRect()))
            into.push_back(
                ScreenRegions::LocalRect(main->CodeInput().GetRect(), *space, _workspace.overlays.tooltip));
    }
}

float BubbleRest::Bottom(const engine::RectTransform& space, float top, float lowest, float centerX) const {
    RestQuery q;
    // The region is stored in pixels and converted on each call, so it stays right when the canvas
    // is scaled or moved.
    q.region = ScreenRegions::ScreenToLocal(_regionPx, space);
    q.below = RoomBelow();
    q.gap = 2 * _root.FramePadding;
    q.atRegionBottom = RestsAtRegionBottom();
    q.atRegionTop = RestsAtRegionTop();
    // At the region's bottom the preferred height does not depend on the bubble's size, so the
    // current one is enough. Elsewhere the planned height keeps the bottom still from message to
    // message.
    q.height = q.atRegionBottom ? _view.Rect.Size().y : Height();
    q.halfWidth = std::max(_view.Rect.Size().x, PlannedWidth) / 2;
    q.centerX = centerX;
    q.lowest = lowest;
    q.top = top;
    if (_context == BubbleContext::FarmHalf || _context == BubbleContext::Farm) {
        // The bubble's top has to stay a gap below the strip. This only ever lowers the limit
        // passed in.
        if (const ResourceBar* strip = _workspace.hudCover.ShownResourceStrip())
            q.top = std::min(q.top, ScreenRegions::LocalRect(strip->GetRect(), space).min.y - q.gap);
    }
    // Clear of both lists where some height is, else of the kept-clear targets alone.
    if (!_keepsClearWhereRoom.empty()) {
        _allKeptClear.assign(_keepsClear.begin(), _keepsClear.end());
        _allKeptClear.insert(_allKeptClear.end(), _keepsClearWhereRoom.begin(), _keepsClearWhereRoom.end());
        if (const std::optional<float> clear = FreeRestingBottom(q, _allKeptClear))
            return *clear;
    }
    // Here the where-room targets are given up and may be covered.
    return RestingBottom(q, _keepsClear);
}

// Gathers the messages of all parts that share the context, not just the current part's, so that
// the plan holds from one part to the next.
std::vector<Message> BubbleRest::ScreenMessages(BubbleContext context) const {
    std::vector<Message> messages;
    if (!_parts)
        return messages;
    for (const qeld::Part* part : _parts()) {
        if (part && part->Context == context)
            messages.insert(messages.end(), part->Messages.begin(), part->Messages.end());
    }
    return messages;
}

// Uses the live view as a ruler: each message is put in and laid out, then the texts, the active
// states and the padding are put back. The maximum is taken per axis, so 300 by 80 and 200 by 120
// give 300 by 120. No messages give zero.
engine::Vec2 BubbleRest::LargestBubble(std::span<const Message> messages) {
    const std::u16string savedText = _view.Text.Text();
    const bool savedRow = _view.ChoiceRow.Owner().IsActive();
    std::vector<std::pair<std::u16string, bool>> savedLabels;
    for (const engine::Label* label : _view.ChoiceLabels)
        savedLabels.emplace_back(label->Text(), label->Owner().IsActive());
    engine::LayoutGroup* layout = _view.Layout;
    const engine::Edges savedPadding = layout ? layout->Padding() : engine::Edges{};
    if (layout) {
        engine::Edges padding = savedPadding;
        // The indicator's room is counted for every message, so the planned size does not depend
        // on whether it is showing now.
        padding.right = static_cast<float>(_view.PaddingRight + _view.IndicatorRoom());
        layout->SetPadding(padding);
    }

    engine::Vec2 largest(0);
    for (const Message& message : messages) {
        _view.Text.SetText(Localizer::Localize(message.Key));
        _view.ChoiceRow.Owner().SetActive(!message.Choices.empty());
        for (size_t i = 0; i < message.Choices.size(); ++i)
            _view.ShowChoiceLabel(i, Localizer::Localize(message.Choices[i]));
        _view.HideChoiceLabelsFrom(message.Choices.size());
        _view.RebuildLayout();
        largest = glm::max(largest, _view.Rect.Size());
    }

    _view.Text.SetText(savedText);
    _view.ChoiceRow.Owner().SetActive(savedRow);
    for (size_t i = 0; i < _view.ChoiceLabels.size(); ++i) {
        engine::Label& label = *_view.ChoiceLabels[i];
        // Labels that did not exist when the state was saved have nothing to restore; they are
        // emptied and hidden.
        const bool known = i < savedLabels.size();
        label.SetText(known ? savedLabels[i].first : u"");
        label.Owner().SetActive(known && savedLabels[i].second);
    }
    if (layout)
        layout->SetPadding(savedPadding);
    // The restored view has not been laid out again at this point; Update does that after setting
    // the new minimum width.
    return largest;
}

} // namespace qeld
