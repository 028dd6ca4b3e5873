/*
 * Builds the records that scripts declare and that steps carry; the two shorter Part constructors
 * delegate to the longest, which alone fills the fields.
 */
#include "tutorial/step/step_records.h"

#include "engine/canvas/widgets/scroll_view.h"

#include <algorithm>

namespace qeld {

Message Message::WithChoices(std::string key, std::vector<std::string> choices) {
    Message message(std::move(key));
    message.Choices = std::move(choices);
    return message;
}

Part::Part(BubbleContext context, std::vector<Message> messages)
    : Part(context, false, false, std::move(messages)) {}

Part::Part(BubbleContext context, bool holdsLow, std::vector<Message> messages)
    : Part(context, holdsLow, false, std::move(messages)) {}

Part::Part(BubbleContext context, bool holdsLow, bool keepsCodeClear, std::vector<Message> messages)
    : Context(context), Messages(std::move(messages)), HoldsLow(holdsLow), KeepsCodeClear(keepsCodeClear) {}

// Compares whole message keys only; the keys of a message's choices are not searched.
bool Part::Shows(std::string_view key) const {
    return std::ranges::any_of(Messages, [&](const Message& message) { return message.Key == key; });
}

engine::Vec2 GesturePath::PointIn(const engine::Rect& rect, engine::Vec2 normalised) {
    // Clamping comes before scaling: in a rectangle from (10, 20) to (110, 70), the position (0.5,
    // 1.2) becomes (0.5, 1) and gives (60, 70).
    return rect.min + rect.Size() * glm::clamp(normalised, engine::Vec2(0), engine::Vec2(1));
}

// In the parameters `locked` stands before `looked`, the reverse of the members. Both have the
// same type, so swapped arguments still compile.
StepFocus::StepFocus(BlockerMode mode, TargetFinder interactive, TargetFinder visible, TargetFinder framed,
                     engine::Ref<engine::ScrollView> dragThrough, TargetFinder locked, TargetFinder looked,
                     GestureFinder gesture)
    : Mode(mode),
      Interactive(std::move(interactive)),
      Visible(std::move(visible)),
      Framed(std::move(framed)),
      Looked(std::move(looked)),
      Locked(std::move(locked)),
      DragThrough(std::move(dragThrough)),
      Gesture(std::move(gesture)) {}

} // namespace qeld
