/*
 * Shows a log in a selectable text field. The log's listener only raises a shared flag, and Update
 * copies the text when it finds the flag raised, so many writes within a frame cost one refresh.
 */
#include "docs/elements/output_text.h"

#include "docs/markdown/enclosed.h"
#include "editor/field/code_input_field.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

constexpr engine::TextFormat OUTPUT_FORMAT{.font = engine::Font::Code, .size = 18};
constexpr float OUTPUT_CORNER = 10;

} // namespace

OutputText& OutputText::AddTo(engine::Node node, Logger& log) {
    node.Column({.padding = engine::Edges::All(style::GAP), .expandWidth = true});
    // An outline tells it from the code that it usually follows.
    AddOutline(
        node.Child("Outline").IgnoreLayout().Stretch(),
        [](const ColorTheme& theme) { return theme.ui.scrollbar; }, OUTPUT_CORNER);
    CodeInputField& field = AddSelectableText(node.Child("Text"), OUTPUT_FORMAT);
    if (const ThemePtr theme = ThemeManager::Theme())
        field.SetTextColors(theme->docs.text);
    return node.Add<OutputText>(field, log);
}

OutputText::OutputText(CodeInputField& field, Logger& log) : field(&field), log(log) {}

// The flag is raised before subscribing, so what the log already holds appears at the next Update.
void OutputText::CoupleToSim() {
    *dirty = true;
    Logger::Listener onChange;
    onChange.OnOutputChanged = [dirty = dirty] { *dirty = true; };
    listener = log.Subscribe(std::move(onChange));
}

void OutputText::DecoupleFromSim() {
    // The listener goes first, then one last Update picks up whatever was written since the
    // previous frame.
    listener.reset();
    Update();
}

void OutputText::Update() {
    // The flag is cleared before the log is read. A write that comes in during the read raises it
    // again and is shown next frame.
    if (dirty->exchange(false))
        field->SetText(TrimEnd(log.GetOutputString(), u"\r\n"));
}

} // namespace qeld
