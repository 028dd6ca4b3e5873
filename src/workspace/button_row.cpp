/*
 * Builds the row of main buttons and keeps them in the order of MainButton, whatever the order in
 * which their providers add them. AddButton creates a button from its entry in LOOKS and moves it
 * to its place among the siblings. Find later looks it up by the same object name.
 */
#include "workspace/button_row.h"

#include "ui/scale/safe_area.h"
#include "ui/widgets/templates.h"
#include "workspace/hud/warning_icon.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr float SCREEN_MARGIN = 24;

// The name becomes the object's name, by which Find searches, so it must be unique below the row.
struct MainButtonLook {
    const char* name;
    Icon icon;
    std::string_view tooltipKey;
};

// By MainButton.
constexpr MainButtonLook LOOKS[] = {
    {"Plus", Icon::Plus, "button_tooltip_new_window"},
    {"Info", Icon::Info, "button_tooltip_docs"},
    {"Research", Icon::Research, "button_tooltip_open_unlock_menu"},
    {"Search", Icon::Search, "button_tooltip_search"},
    {"Menu", Icon::Menu, "button_tooltip_menu"},
};

} // namespace

// The row starts with no width and fits itself to its buttons. Being anchored at the upper right,
// it grows to the left.
ButtonRow& ButtonRow::Build(engine::Node hudCanvas) {
    return hudCanvas.Child("ButtonRow")
        .At(engine::Anchor::UpperRight, engine::Vec2(-SCREEN_MARGIN), {0, BUTTON_SIZE})
        .Row({.spacing = GAP, .alignment = engine::Anchor::MiddleRight})
        .FitContent(engine::Fit::Preferred, engine::Fit::None)
        .With<SafeArea>()
        .Add<ButtonRow>();
}

void ButtonRow::ExtendReach(engine::Node button) {
    // Negative padding enlarges the target. Each side gains 15 / 2 = 7.5 units, so the areas of
    // two neighbours meet in the middle of the gap without overlapping.
    button.GetObject().GetOrAdd<engine::RayTarget>().rayPadding = engine::Edges::All(-GAP / 2);
}

std::optional<engine::Rect> ButtonRow::ButtonsWorldRect() const {
    std::optional<engine::Rect> around;
    for (const auto& child : Owner().Children()) {
        if (child->IsActive() && !child->Get<WarningIcon>()) {
            const engine::Rect button = engine::RectOf(*child)->WorldRect();
            // The first button is united with itself, so the result does not stretch to the
            // origin.
            around = button.Union(around.value_or(button));
        }
    }
    return around;
}

ColoredButton& ButtonRow::AddButton(MainButton which, std::function<void()> action) {
    const MainButtonLook& look = LOOKS[static_cast<size_t>(which)];
    const engine::Node node = engine::Node(*this).Child(look.name);
    ColoredButton& button = AddIconButton(node, look.icon, look.tooltipKey, BUTTON);
    ExtendReach(node);
    node.Add<RaisedColoredButton>();
    Keep(button.OnClick().Subscribe(std::move(action)));

    // Counted from the end, so that a child that is no button, such as a warning icon, can lead the row.
    const auto following = std::ranges::count_if(added, [&](MainButton other) { return other > which; });
    // The new child is already counted. With Plus and Menu present, Research has one button after
    // it and gets index 3 - 1 - 1 = 1, between them; behind a leading warning icon it gets 4 - 1 -
    // 1 = 2.
    node.GetObject().SetSiblingIndex(Owner().ChildCount() - 1 - static_cast<int>(following));
    added.push_back(which);
    return button;
}

ColoredButton* ButtonRow::Find(MainButton which) const {
    const engine::Object* button = Owner().FindDescendant(LOOKS[static_cast<size_t>(which)].name);
    return button ? button->Get<ColoredButton>() : nullptr;
}

} // namespace qeld
