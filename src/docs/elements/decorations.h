#pragma once

// The small parts of a page that show no content of their own.

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"

namespace qeld {

// A line across the page, with room for the blank lines around it.
void AddHorizontalRule(engine::Node node, int blankLinesBefore, int blankLinesAfter);

// A titled cover that goes away when it is clicked.
class SpoilerWarning : public engine::Widget, public engine::IClickHandler {
public:
    // The cover is a child of the container, and hides the children that come before it.
    static SpoilerWarning& Cover(engine::Node container, std::u16string_view title);

    void OnPointerClick(engine::PointerEvent&) override { Owner().Destroy(); }
};

// Makes a picture a link.
class MarkdownLink : public engine::Widget, public engine::IClickHandler {
public:
    explicit MarkdownLink(std::function<void()> follow) : follow(std::move(follow)) {}

    void OnPointerClick(engine::PointerEvent&) override { follow(); }

private:
    std::function<void()> follow;
};

} // namespace qeld
