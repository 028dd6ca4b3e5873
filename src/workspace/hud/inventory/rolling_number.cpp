/*
 * Animates a changed number by editing the label's mesh. Start lays out the new text with the
 * replaced digits appended and records where each vertex begins and ends; Advance interpolates
 * between the two, and Finish restores the plain text.
 */
#include "workspace/hud/inventory/rolling_number.h"

#include "engine/canvas/draw/label.h"
#include "engine/scene/time.h"

namespace qeld {
namespace {

constexpr float ROLL_SECONDS = 0.1f;
// How far beyond the top and the bottom of the text a digit comes and goes.
constexpr float OVERSHOOT = 5;
constexpr size_t QUAD = 4;

// Compares by index from the left: from 99 to 100 the first two places roll, and the third, new
// one simply appears.
std::vector<size_t> ChangedDigits(std::u16string_view oldText, std::u16string_view newText) {
    std::vector<size_t> changed;
    for (size_t i = 0; i < std::min(oldText.size(), newText.size()); ++i) {
        if (oldText[i] != newText[i] && newText[i] >= u'0' && newText[i] <= u'9')
            changed.push_back(i);
    }
    return changed;
}

} // namespace

void RollingNumber::Start(std::u16string newText, bool up) {
    text = std::move(newText);
    const std::vector<size_t> changed = ChangedDigits(label.Text(), text);
    // From 129 to 130 places 1 and 2 change, so the label holds 13029.
    std::u16string withOldDigits = text;
    for (const size_t index : changed)
        withOldDigits += label.Text()[index];
    label.SetText(withOldDigits);

    const auto& vertices = label.CurrentMesh().vertices;
    // Below, a character's quad is found by its index, which works only with exactly one quad per
    // character; otherwise the new text is shown without a roll.
    if (changed.empty() || vertices.size() != QUAD * withOldDigits.size())
        return Finish();

    startPositions.clear();
    for (const engine::CanvasVertex& vertex : vertices)
        startPositions.push_back(vertex.position);
    endPositions = startPositions;

    // Vertices 0 and 2 are opposite corners of the first quad, so their heights bound the text.
    const auto [bottom, top] = std::minmax({vertices[0].position.y, vertices[2].position.y});
    const float entry = up ? bottom - OVERSHOOT : top + OVERSHOOT;
    const float exit = up ? top + OVERSHOOT : bottom - OVERSHOOT;
    for (size_t i = 0; i < changed.size(); ++i) {
        for (size_t corner = 0; corner < QUAD; ++corner) {
            const size_t newDigit = QUAD * changed[i] + corner;
            // In 13029 the old 2 is character 3, so its quad starts at vertex 12 and leaves from
            // the place of the new 3, at vertex 4.
            const size_t oldDigit = QUAD * (text.size() + i) + corner;
            const engine::Vec2 place = vertices[newDigit].position;
            // All four corners get the same height, so a digit unfolds from a flat line as it
            // enters and folds into one as it leaves.
            startPositions[newDigit].y = entry;
            startPositions[oldDigit] = place;
            endPositions[oldDigit] = {place.x, exit};
        }
    }
    startTime = engine::Time::Now();
}

void RollingNumber::Advance() {
    if (!startTime)
        return;
    const auto elapsed = static_cast<float>(engine::Time::Now() - *startTime);
    auto& vertices = label.EditMesh().vertices;
    // A differing vertex count means that the recorded positions no longer match the mesh and
    // could be indexed out of range.
    if (elapsed > ROLL_SECONDS || vertices.size() != startPositions.size())
        return Finish();
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i].position = engine::Lerp(startPositions[i], endPositions[i], elapsed / ROLL_SECONDS);
}

void RollingNumber::Finish() {
    startTime.reset();
    // Setting the text again drops the appended digits and the moved vertices.
    label.SetText(text);
}

} // namespace qeld
