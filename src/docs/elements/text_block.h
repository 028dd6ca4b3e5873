#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"
#include "engine/text/text_layout.h"

namespace qeld {

class CodeInputField;

// One run of a page's text: a read-only field whose links light up under the pointer and can be clicked.
// A press that scrolls the page, selects text or is held follows no link.
class TextBlock : public engine::Widget,
                  public engine::IHoverHandler,
                  public engine::IPressHandler,
                  public engine::IClickHandler,
                  public engine::IDragHandler {
public:
    // See MarkdownText::selectable.
    static TextBlock& AddTo(engine::Node node, float fontSize, bool selectable);
    explicit TextBlock(CodeInputField& field);

    // With the link's target.
    engine::Event<const std::string&> linkClicked;

    CodeInputField& Field() const { return *field; }
    void SetMarkup(std::u16string_view value);
    // Replaces the search marks; see MarkSearch for the numbers.
    void Mark(std::u16string_view searchTerm, int occurrenceIndex, int& count);

    void OnPointerEnter(engine::PointerEvent& event) override { Hover(LinkUnder(event)); }
    void OnPointerMove(engine::PointerEvent& event) override { Hover(LinkUnder(event)); }
    void OnPointerExit(engine::PointerEvent&) override { Hover(std::nullopt); }
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent&) override { pressedLink.reset(); }

protected:
    void OnCreated() override;
    void OnDisable() override;

private:
    std::optional<engine::TextLink> LinkUnder(const engine::PointerEvent& event) const;
    void Hover(const std::optional<engine::TextLink>& link);
    void Show(std::u16string text);

    engine::Ref<CodeInputField> field;
    // The markup with its search marks. The field shows this, but for the hovered link's colour.
    std::u16string marked;
    std::optional<int> hoveredIndex;
    std::optional<std::u16string> pressedLink;
};

} // namespace qeld
