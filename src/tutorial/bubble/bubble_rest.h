// Plans where the speech bubble rests: once per part context, screen size and language, the size of the
// largest bubble of that context and a height in the bubble's region, moved off the kept-clear targets.
#pragma once

#include "tutorial/overlay/screen_regions.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qeld {

class BubbleView;
class StepState;
class Workspace;
struct TutorialSettings;

namespace engine {
class LayoutElement;
}

// The inputs of a resting height, in the local coordinates of the bubble's area.
struct RestQuery {
    engine::Rect region;
    float top = 0;
    float lowest = 0;
    float centerX = 0;
    float height = 0;
    float halfWidth = 0;
    float below = 0;
    // Twice the frame padding.
    float gap = 0;
    bool atRegionBottom = false;
    bool atRegionTop = false;
};

// The resting bottom: at the region's bottom or top or centred in it, clamped, and moved to the nearest
// height that covers none of `keptClear`.
float RestingBottom(const RestQuery& query, std::span<const engine::Rect> keptClear);
// The nearest such height, or none where every height covers one of them.
std::optional<float> FreeRestingBottom(const RestQuery& query, std::span<const engine::Rect> keptClear);

class BubbleRest {
public:
    using PartsFinder = std::function<std::span<const Part* const>()>;

    BubbleRest(const TutorialSettings& root, BubbleView& view, PartsFinder parts, const StepState& step,
               Workspace& workspace);

    // Set by the director when a part begins; null before the first and after a script ends.
    const qeld::Part* Part = nullptr;
    float PlannedWidth = 0;

    bool FarmOnlyStage() const { return Part && Part->Context == BubbleContext::FarmHalf; }
    bool RestsOnWindowBar() const { return Part && Part->Context == BubbleContext::Fullscreen; }
    bool RestsAtRegionBottom() const;
    // Its part's choice, on a sideways phone.
    bool RestsAtRegionTop() const;
    // What it keeps free below itself for the piggy.
    float RoomBelow() const;
    float Height() const;
    engine::RectTransform& Bubble() const;

    // Every frame while the bubble shows, after it was measured at its natural size.
    void Update();
    float Bottom(const engine::RectTransform& space, float top, float lowest, float centerX) const;

    std::vector<Message> ScreenMessages(BubbleContext context) const;
    // Measures each message in the live bubble, and puts the bubble back as it was.
    engine::Vec2 LargestBubble(std::span<const Message> messages);
    // The director passes each key it shows; every text is declared by its part, so this does nothing.
    void CheckDeclared(std::string_view key) const { (void)key; }

private:
    // The kept-clear rectangles, then those kept clear where there is room.
    void MeasureKeptClear(std::vector<engine::Rect>& into, std::vector<engine::Rect>& whereRoom) const;
    void FollowKeptClearSizes();

    const TutorialSettings& _root;
    BubbleView& _view;
    PartsFinder _parts;
    const StepState& _step;
    Workspace& _workspace;
    std::optional<BubbleContext> _context;
    engine::Vec2 _screen{0};
    std::string _language;
    bool _planned = false;
    float _plannedHeight = 0;
    engine::LayoutElement* _widthHold = nullptr;
    engine::Rect _regionPx{};
    std::vector<engine::Rect> _keepsClear;
    std::vector<engine::Rect> _keepsClearWhereRoom;
    std::vector<engine::Rect> _measured;
    std::vector<engine::Rect> _measuredWhereRoom;
    // Both kept-clear lists together, reused by every frame.
    mutable std::vector<engine::Rect> _allKeptClear;
};

} // namespace qeld
