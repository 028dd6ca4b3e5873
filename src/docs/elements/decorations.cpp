/*
 * Builds a page's rule and spoiler cover out of nodes. Both fix their own height or minimum height
 * and stretch across the page's width.
 */
#include "docs/elements/decorations.h"

#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

constexpr float RULE_THICKNESS = 2;
constexpr float RULE_ALPHA = 0.25f;
constexpr float HORIZONTAL_LINE_SPACING = 20;

// The cover reaches beyond its content, so that no letter shows in its rounded corners.
constexpr float COVER_OVERHANG = 4;
constexpr float COVER_CORNER = 8;
constexpr float MIN_SPOILER_HEIGHT = 56;

} // namespace

void AddHorizontalRule(engine::Node node, int blankLinesBefore, int blankLinesAfter) {
    const float above = HORIZONTAL_LINE_SPACING * static_cast<float>(blankLinesBefore);
    const float below = HORIZONTAL_LINE_SPACING * static_cast<float>(blankLinesAfter);
    node.Height(above + RULE_THICKNESS + below).Flexible(engine::X);

    const engine::Node line = node.Child("Line").Bottom(RULE_THICKNESS, {.bottom = below});
    line.AddFill({1, 1, 1, RULE_ALPHA}).rayTarget = false;
    line.Add<ThemedGraphic>([](const ColorTheme& theme) { return theme.docs.text.text; });
}

SpoilerWarning& SpoilerWarning::Cover(engine::Node container, std::u16string_view title) {
    // Even a short hidden text leaves the title enough height.
    container.Min(engine::Y, MIN_SPOILER_HEIGHT).Flexible(engine::X);
    // The negative inset pushes the cover 4 units past the container on each side. Ignoring layout
    // keeps it from taking a place among the content it hides.
    const engine::Node cover = container.Child("SpoilerWarning").IgnoreLayout().Stretch(-COVER_OVERHANG);
    AddPanel(cover, [](const ColorTheme& theme) { return theme.docs.spoiler; }, COVER_CORNER);
    AddPlainLabel(
        cover.Child("Title").Stretch(style::SMALL_GAP), {.size = style::BODY.size, .bold = true},
        [](const ColorTheme& theme) { return theme.docs.spoilerText; }, engine::TextAlignment::Center)
        .SetText(title);
    // The widget sits on the cover itself, so a click destroys the cover and its title but leaves
    // the container and content.
    return cover.Add<SpoilerWarning>();
}

} // namespace qeld
