#pragma once

#include "ui/widgets/simple_button.h"
#include "ui/widgets/tooltip_info.h"

namespace qeld {

// Shows a tooltip's action as a button, greyed while the action cannot be taken. It builds its own parts
// on an empty node.
class TooltipActionButton : public ThemedWidget {
public:
    static constexpr float HEIGHT = 64;
    // Under a white label, whatever the theme.
    static constexpr engine::Color SECONDARY_FACE = engine::Color::Rgb(0x807256);

    void Show(TooltipAction value);
    void Hide();

protected:
    void OnCreated() override;
    void Update() override;
    void ApplyTheme(const ColorTheme& theme) override;

private:
    bool IsAvailable() const;
    void Click() const;
    void MatchPortDepth() const;

    std::optional<TooltipAction> action;
    engine::Ref<SimpleButton> button;
    engine::Subscription clicked;
};

} // namespace qeld
