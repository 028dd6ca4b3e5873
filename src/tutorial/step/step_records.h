// The vocabulary that tutorial scripts, the director and the overlay share: which screen a phase of a
// script accompanies, the messages it declares, how the blocker treats input, what one step points at and
// the gesture it demonstrates.
//
// A step names its targets by functions rather than lists, because windows, keys and boxes come and go
// while a step lasts: each function is called again every frame and appends what exists then. Every
// consumer skips entries that read as none, so a finder never has to check what it appends.
#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

namespace engine {
class RectTransform;
class ScrollView;
} // namespace engine

// Which screen the current part of a script accompanies; ScreenRegions maps each to the bubble's region.
enum class BubbleContext {
    // The stage is the farm alone.
    FarmHalf = 0,
    // The game screen with the farm and its windows.
    Farm = 1,
    // A code window edited fullscreen; the bubble rests on the window's bar.
    Fullscreen = 2,
    TechTree = 3,
    // A documentation window is the subject.
    Docs = 4,
};

// One text that a part may show, with the keys of the choices under it. Messages are declarations: they
// let the bubble be sized for the largest text of a context before any of them shows.
struct Message {
    Message(std::string key) : Key(std::move(key)) {}
    Message(const char* key) : Key(key) {}
    static Message WithChoices(std::string key, std::vector<std::string> choices);

    std::string Key;
    // Localisation keys; empty when the message offers no choices.
    std::vector<std::string> Choices;
};

// A phase of a script in which the bubble keeps one resting place. Chapters make theirs once and share them.
struct Part {
    Part(BubbleContext context, std::vector<Message> messages);
    Part(BubbleContext context, bool holdsLow, std::vector<Message> messages);
    Part(BubbleContext context, bool holdsLow, bool keepsCodeClear, std::vector<Message> messages);

    bool Shows(std::string_view key) const;

    BubbleContext Context;
    // In the order the script shows them.
    std::vector<Message> Messages;
    // Above the on-screen keyboard the bubble stays at its lowest resting spot.
    bool HoldsLow = false;
    // The bubble keeps clear of the main code window's code area.
    bool KeepsCodeClear = false;
    // On a sideways phone the bubble rests as high as what it keeps clear allows, as beside a page's heading,
    // with no room below it for the piggy, which the page hides.
    bool RestsHigh = false;
};

// How the overlay's full-screen blocker treats input during a step.
enum class BlockerMode {
    // Catches input and dims the farm; only raised controls are reachable.
    Block = 0,
    // Catches input without a dim.
    Clear = 1,
    // Input reaches the game; the research tree's bottom buttons are disabled.
    Pass = 2,
    // Input reaches the game.
    None = 3,
};

// A UI element that a step points at. It reads as none once the element is destroyed.
using UiRef = engine::Ref<engine::RectTransform>;
using UiList = std::vector<UiRef>;
// Appends this frame's targets; entries may be none.
using TargetFinder = std::function<void(UiList& into)>;

// A tap or a drag that the fingertip shows on a target. The points are normalised in the target's
// rectangle: (0, 0) is its lower left corner and (1, 1) its upper right one; they are clamped to [0, 1]
// where they are used. A tap has From equal to To.
struct GesturePath {
    UiRef Target;
    engine::Vec2 From{0.5f};
    engine::Vec2 To{0.5f};

    bool IsTap() const { return From == To; }
    // The clamped point of a normalised position, in the rectangle's own coordinates.
    static engine::Vec2 PointIn(const engine::Rect& rect, engine::Vec2 normalised);
};

using GestureFinder = std::function<std::optional<GesturePath>()>;

// What one step points at. Immutable once made; the director sets one at the start of every step.
struct StepFocus {
    explicit StepFocus(BlockerMode mode = BlockerMode::None, TargetFinder interactive = {},
                       TargetFinder visible = {}, TargetFinder framed = {},
                       engine::Ref<engine::ScrollView> dragThrough = {}, TargetFinder locked = {},
                       TargetFinder looked = {}, GestureFinder gesture = {});

    BlockerMode Mode;
    // Raised above the blocker and usable.
    TargetFinder Interactive;
    // Raised above the blocker to be seen, not used.
    TargetFinder Visible;
    // Outlined in the frame colour.
    TargetFinder Framed;
    // Outlined in the look colour.
    TargetFinder Looked;
    // Made non-interactable while listed.
    TargetFinder Locked;
    // Receives the drags made on the blocker, or none.
    engine::Ref<engine::ScrollView> DragThrough;
    GestureFinder Gesture;
};

} // namespace qeld
