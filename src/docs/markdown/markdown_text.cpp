/*
 * Turns parsed markdown into widgets: Setup has the text cut into sections, and AddElement passes
 * each to the method that builds its kind. The text blocks are also gathered in `textFields`,
 * which the search walks in the same order. Clicks on links in texts and on linked pictures both
 * end in TriggerLinkClick, which calls the callback given to Setup. UpdateText clears everything
 * and runs Setup again, so nothing built for the old text may be held across it.
 */
#include "docs/markdown/markdown_text.h"

#include "docs/elements/decorations.h"
#include "docs/elements/item_block_source.h"
#include "docs/elements/output_text.h"
#include "docs/elements/picture.h"
#include "docs/elements/text_block.h"
#include "docs/elements/video_ui.h"
#include "docs/elements/wrapping_layout_group.h"
#include "docs/example/code_example.h"
#include "docs/example/example_stage.h"
#include "docs/markdown/blocks.h"
#include "docs/markdown/sections.h"
#include "editor/explain/code_tooltips.h"
#include "editor/field/code_input_field.h"
#include "engine/canvas/draw/label.h"
#include "sim/runners/main_sim.h"
#include "workspace/workspace.h"

namespace qeld {

using engine::X;

namespace {

constexpr float CODE_EXAMPLE_MARGIN = 10;
// These two margins stand in for the line breaks around an example, which the section parser trims
// away.
constexpr float CODE_EXAMPLE_BOTTOM_MARGIN = 20;
constexpr float LEFT_RIGHT_GAP = 12;

// Texts take the whole width; a picture that is narrower stands in the middle.
constexpr engine::LinearLayoutStyle PAGE_COLUMN{.alignment = engine::Anchor::UpperCenter};

} // namespace

MarkdownText& MarkdownText::AddTo(engine::Node node) {
    return node.Column(PAGE_COLUMN).Add<MarkdownText>();
}

ITooltipText& MarkdownText::AddToTooltip(engine::Node node, float fontSize,
                                         std::function<const TooltipInfo*()> shownInfo) {
    MarkdownText& text = AddTo(node);
    text.fontSize = fontSize;
    text.shownTooltip = std::move(shownInfo);
    return text;
}

void MarkdownText::Setup(std::u16string_view text, LinkCallback onLink, Metadata* metadata) {
    clickLinkCallback = std::move(onLink);
    const engine::Node page(*this);
    // The cover of the spoiler being filled, or null outside one. Spoiler sections that follow
    // each other share one cover, which has the text of the first, and the next section that is no
    // spoiler ends it.
    SpoilerWarning* spoiler = nullptr;
    for (const TextSection& section : ParseMarkdown(text, MarkdownContext::Current(Farm()), metadata)) {
        if (!section.isSpoiler)
            spoiler = nullptr;
        else if (!spoiler)
            spoiler = &SpoilerWarning::Cover(page.Child("Spoiler").Column(PAGE_COLUMN), section.spoilerText);

        // A blank section adds no widget, but the check above has already let it end a spoiler.
        if (!section.IsBlank())
            AddElement(spoiler ? engine::Node(*spoiler->Owner().Parent()) : page, section);
        // The new element was added behind the cover in the order of siblings, so the cover is
        // moved to the end again after each one.
        if (spoiler)
            spoiler->Owner().SetAsLastSibling();
    }
}

void MarkdownText::UpdateText(std::u16string_view text) {
    ClearText();
    // Setup takes the callback by value, so this passes a copy that outlasts the assignment to the
    // member. No metadata is collected on this path.
    Setup(text, clickLinkCallback);
}

void MarkdownText::ClearText() {
    // The children go first and the references to their text blocks right after, so that a search
    // does not walk blocks of the old text.
    Owner().DestroyChildren();
    textFields.clear();
}

void MarkdownText::TriggerLinkClick(std::string link) const {
    // A copy, since the callback may set up another text and so replace itself.
    if (const LinkCallback callback = clickLinkCallback)
        callback(std::move(link));
}

int MarkdownText::UpdateSearch(std::u16string_view searchTerm, int occurrenceIndex) {
    // The term and the index are remembered so that Update can repeat the search after the columns
    // have been filled anew.
    currentSearchTerm = searchTerm;
    currentSearchOccurrenceIndex = occurrenceIndex;
    int count = 0;
    // One count is handed on from block to block, so that occurrences are numbered through the
    // whole text and not anew in each block.
    for (const engine::Ref<TextBlock>& block : textFields)
        block->Mark(currentSearchTerm, occurrenceIndex, count);
    return count;
}

void MarkdownText::Update() {
    // The flag is cleared as it is read. However many columns a rebuild has filled, the search is
    // repeated once.
    if (std::exchange(refreshSearchAfterColumnRebuild, false))
        UpdateSearch(currentSearchTerm, currentSearchOccurrenceIndex);
}

void MarkdownText::AddElement(engine::Node parent, const TextSection& section) {
    switch (section.type) {
    case SectionType::Text: AddText(parent, section.text); break;
    case SectionType::Image: AddImage(parent, section); break;
    case SectionType::HorizontalRule:
        AddHorizontalRule(parent.Child("HorizontalRule"), section.blankLinesBefore, section.blankLinesAfter);
        break;
    case SectionType::Custom: AddCustom(parent, section.text); break;
    case SectionType::LeftRight: AddLeftRight(parent, section); break;
    case SectionType::Columns: AddColumns(parent, section.columnItems); break;
    }
}

TextBlock& MarkdownText::AddText(engine::Node parent, std::u16string_view markup) {
    TextBlock& block = TextBlock::AddTo(parent.Child("Text").Flexible(X), fontSize, selectable);
    block.SetMarkup(markup);
    // A page's words explain themselves to a finger that selects them, as a program's do.
    if (exampleStage && selectable) {
        CodeInputField& field = block.Field();
        field.TextComponent().Owner().Add<CodeTooltips>(field, exampleStage->workspace,
                                                        CodeTooltips::Hover::Never);
    }
    block.Keep(block.linkClicked.Subscribe([this](const std::string& link) { TriggerLinkClick(link); }));
    // Blocks are listed as they are built, which is what gives TextFields and the search their
    // reading order.
    textFields.emplace_back(&block);
    return block;
}

void MarkdownText::AddImage(engine::Node parent, const TextSection& section) {
    // The picture's description carries its size; the path decides below between a video and an
    // image.
    const PictureSize size = ReadPictureSize(section.text);
    const engine::Node node = parent.Child("Picture").With<PictureLayout>(size);
    if (const std::optional<std::string_view> video = VideoOfPath(section.path))
        node.Add<VideoUI>().Play(std::string(*video), basePath);
    else
        node.Add<ImageLoader>().Show(section.path, basePath);
    // The link is copied into the handler, because the section lives only as long as the loop in
    // Setup.
    if (!section.link.empty())
        node.Add<MarkdownLink>([this, link = section.link] { TriggerLinkClick(link); });
}

// A page of the game's windows speaks of the farm that they stand on; a page elsewhere, such as a tooltip's,
// of the player's.
MainSim* MarkdownText::Farm() const {
    // May be null when there is no stage, so callers check it or pass it on as it is.
    return exampleStage ? &exampleStage->workspace.sim : MainSim::Inst();
}

void MarkdownText::AddCustom(engine::Node parent, std::u16string_view block) {
    switch (KindOfBlock(block)) {
    case BlockKind::Output:
        // Without a farm there is no logger to show, and the block leaves nothing on the page.
        if (MainSim* farm = Farm())
            OutputText::AddTo(parent.Child("Output"), farm->GetLogger()).CoupleToSim();
        break;
    case BlockKind::CodeExample:
        // A block that cannot be read, or a text without a stage, adds neither the example nor its
        // margins.
        if (std::optional<ExampleBlock> example = ReadExampleBlock(block, basePath);
            example && exampleStage) {
            parent.Child("CodeExampleMargin").Height(CODE_EXAMPLE_MARGIN);
            CodeExample::AddTo(parent.Child("CodeExample"), *exampleStage, std::move(*example));
            parent.Child("CodeExampleMargin").Height(CODE_EXAMPLE_BOTTOM_MARGIN);
        }
        break;
    case BlockKind::ItemBlock:
        AddItemCounts(parent.Child("ItemBlock").Flexible(X), ItemBlockSource(block, shownTooltip, Farm()),
                      Farm());
        break;
    case BlockKind::Unknown: break;
    }
}

void MarkdownText::AddLeftRight(engine::Node parent, const TextSection& section) {
    const engine::Node row = parent.Child("LeftRight").Row({.spacing = LEFT_RIGHT_GAP, .expandWidth = true});
    AddText(row, section.text);
    // The left text is added first, so the search counts its occurrences before those on the
    // right.
    AddText(row, section.rightText).Field().TextComponent().SetAlignment(engine::TextAlignment::TopRight);
}

void MarkdownText::AddColumns(engine::Node parent, const std::vector<std::u16string>& lines) {
    const engine::Node node = parent.Child("Columns");
    // As many blocks as the layout can ever fill are made up front, empty. The layout then only
    // hands out texts by column number, and the list of text fields stays the same when the number
    // of columns changes.
    std::vector<TextBlock*> columns(WrappingLayoutGroup::GetMaxPopulatedColumnCount(std::ssize(lines)));
    for (TextBlock*& column : columns)
        column = &AddText(node, u"");
    // The handler keeps its own copy of the column pointers, which are valid only while the blocks
    // are; ClearText destroys both together with the node.
    node.Add<WrappingLayoutGroup>(lines, [this, columns](int column, std::u16string_view text) {
        columns.at(column)->SetMarkup(text);
        // New markup has no marks yet, so an active search is run again in Update, once the
        // columns have their texts.
        refreshSearchAfterColumnRebuild = !currentSearchTerm.empty();
    });
}

} // namespace qeld
