#pragma once

#include "engine/canvas/events/handlers.h"
#include "ui/theme/themed_graphic.h"
#include "ui/widgets/tooltip_info.h"

namespace qeld::engine {
class Image;
class Label;
} // namespace qeld::engine

namespace qeld {

class CodeCompleter;

// One row of the completion list. The list has only as many as it can show, and hands them other words as it
// scrolls.
class CodeOption : public ThemedWidget,
                   public engine::IClickHandler,
                   public engine::IHoverHandler,
                   public ITooltipHandler {
public:
    static constexpr float HEIGHT = 36;

    explicit CodeOption(CodeCompleter& completer) : completer(completer) {}

    // Places the row where match number `matchIndex` belongs.
    void Show(int matchIndex, std::u16string_view word, bool isSelected);

    void OnPointerClick(engine::PointerEvent& event) override;
    void OnPointerEnter(engine::PointerEvent& event) override;
    std::optional<TooltipInfo> GetTooltipInfo(std::function<void()> updateTooltip) override;

protected:
    void OnCreated() override;
    void ApplyTheme(const ColorTheme& theme) override;

private:
    CodeCompleter& completer;
    engine::Image* highlightImage = nullptr;
    engine::Label* text = nullptr;
    int index = 0;
    bool selected = false;
};

} // namespace qeld
