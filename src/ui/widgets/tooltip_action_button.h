#pragma once

#include "ui/widgets/simple_button.h"
#include "ui/widgets/tooltip_info.h"

namespace qeld {

// Shows a tooltip's action as a button, greyed while the action cannot be taken. It builds its own parts
// on an empty node.
class TooltipActionButton : public ThemedWidget {
public:
    static constexpr float HEIGHT = 64;

    void Show(TooltipAction value);
    void Hide();

protected:
    void Awake() override;
    void Update() override;
    void ApplyTheme(const ColorTheme& theme) override;

private:
    void Click() const;
    void MatchPortDepth() const;

    std::optional<TooltipAction> action;
    engine::Ref<SimpleButton> button;
    engine::Ref<engine::Graphic> face;
    engine::Ref<engine::Graphic> shadow;
    engine::Subscription clicked;
};

} // namespace qeld
