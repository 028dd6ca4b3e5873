#pragma once

#include "docs/markdown/metadata.h"
#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"
#include "workspace/tooltip/tooltip_text.h"

#include <functional>

namespace qeld {

class ExampleStage;
class MainSim;
class TextBlock;
struct TextSection;
struct TooltipInfo;

// Shows a text in the game's markdown (sections.h describes the dialect) as a column of widgets below its
// object, and reports clicks on its links. Pages, tooltips and popups all use it. The colours are those of
// the theme at the time of Setup.
class MarkdownText : public engine::Widget, public ITooltipText {
public:
    using LinkCallback = std::function<void(std::string target)>;

    // Makes the node a column that asks layout for the size of its text.
    static MarkdownText& AddTo(engine::Node node);
    // The text of the tooltip's card.
    static ITooltipText& AddToTooltip(engine::Node node, float fontSize,
                                      std::function<const TooltipInfo*()> shownInfo);

    static constexpr float BODY_FONT_SIZE = 21;

    // Set these before Setup.
    float fontSize = BODY_FONT_SIZE;
    // Off, rays pass through the text, so it cannot be selected and its links are not followed.
    bool selectable = true;
    // The asset folder that the paths of pictures and videos start from.
    std::string basePath;
    // The tooltip whose counts "tooltip" and "tooltip_ground" item blocks show; it may answer null.
    std::function<const TooltipInfo*()> shownTooltip;
    // Without it, examples are left out.
    engine::Ref<ExampleStage> exampleStage;

    // The component must be empty. The callback may destroy it.
    void Setup(std::u16string_view text, LinkCallback onLink = {}, Metadata* metadata = nullptr);
    // Replaces the text and keeps the callback.
    void UpdateText(std::u16string_view text) override;
    void ClearText() override;

    void TriggerLinkClick(std::string link) const;
    // Marks the term throughout the text, and answers how often it occurs. A new text starts without marks.
    int UpdateSearch(std::u16string_view searchTerm, int occurrenceIndex);

    // In reading order.
    std::span<const engine::Ref<TextBlock>> TextFields() const { return textFields; }

protected:
    void Update() override;

private:
    MainSim* Farm() const;
    void AddElement(engine::Node parent, const TextSection& section);
    TextBlock& AddText(engine::Node parent, std::u16string_view markup);
    void AddImage(engine::Node parent, const TextSection& section);
    void AddCustom(engine::Node parent, std::u16string_view block);
    void AddLeftRight(engine::Node parent, const TextSection& section);
    void AddColumns(engine::Node parent, const std::vector<std::u16string>& lines);

    LinkCallback clickLinkCallback;
    std::vector<engine::Ref<TextBlock>> textFields;
    std::u16string currentSearchTerm;
    int currentSearchOccurrenceIndex = -1;
    bool refreshSearchAfterColumnRebuild = false;
};

} // namespace qeld
