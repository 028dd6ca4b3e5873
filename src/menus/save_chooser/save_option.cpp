/*
 * Builds one row of the save list and runs the renaming in place. Create lays out the label, the
 * hidden field and the buttons, connects their events to the row, and ends with Setup, which gives
 * the row its name and chooser. Loading, deleting and renaming are handed to the SaveChooser by
 * file name. Whether the row is being edited is not stored separately: it is the active state of
 * the field's parent node, which Edit switches on and EditFinished switches off.
 */
#include "menus/save_chooser/save_option.h"

#include "editor/field/code_input_field.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/label.h"
#include "menus/save_chooser/save_chooser.h"
#include "menus/save_chooser/save_chooser_rules.h"
#include "ui/layout/layout_elements.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/colored_button.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using engine::Anchor;
using engine::Edges;
using engine::Label;
using engine::Node;
using engine::X;

constexpr float ROW_HEIGHT = 64;
constexpr float FIELD_HEIGHT = 44;
const FieldLook NAME_LOOK{.format = {.size = 22, .richText = false}, .padding = Edges::Symmetric(10, 8)};

} // namespace

SaveOption& SaveOption::Create(Node list, const std::string& fileName, SaveChooser& chooser) {
    const Node row = list.Child(fileName).Height(ROW_HEIGHT).CatchRays();
    row.Row({.spacing = style::GAP,
             .padding = Edges::Symmetric(style::PADDING, 0),
             .alignment = Anchor::MiddleLeft,
             .expandHeight = false});
    AddPanel(row.Child("Background").IgnoreLayout().Stretch(), PortColor::Card);
    const Node name = row.Child("Name").Flexible(X).Height(FIELD_HEIGHT);
    Label& label = AddPlainLabel(name.Child("Text").Stretch(Edges::Symmetric(10, 0)), style::BODY);
    OneLineLabel::Apply(label);
    // The field must stay a direct child of this node: IsEditing, Edit and EditFinished reach it
    // as the field's parent. A node put between the two would be toggled instead.
    const Node edit = name.Child("Edit").Stretch().Active(false);
    AddPanel(edit.Child("Well").Stretch(), PortColor::Well, 10);
    CodeInputField& field = AddCodeInputField(edit.Child("Field").Stretch(), NAME_LOOK);
    field.Keep(ThemeManager::OnThemeChanged(
        [&field](const ColorTheme& theme) { field.SetTextColors(theme.ui.text); }));

    SaveOption& option = row.Add<SaveOption>(label, field);
    ColoredButton& load =
        AddFlatTextButton(row.Child("LoadSave"), "load", "save_chooser_load_tooltip", style::MENU_BUTTON);
    // The handlers capture the option by reference, so the option itself keeps their
    // subscriptions.
    option.Keep(load.OnClick().Subscribe([&option] { option.Load(); }));
    ColoredButton& rename = AddIconButton(row.Child("RenameSave"), Icon::Rename,
                                          "save_chooser_rename_tooltip", style::MENU_BUTTON);
    option.Keep(rename.OnClick().Subscribe([&option] { option.Edit(); }));
    ColoredButton& remove = AddIconButton(row.Child("DeleteSave"), Icon::Delete,
                                          "save_chooser_delete_tooltip", style::MENU_BUTTON);
    option.Keep(remove.OnClick().Subscribe([&option] { option.Delete(); }));

    option.Keep(field.onValueChanged.Subscribe([&option](const std::u16string&) { option.NameChanged(); }));
    option.Keep(field.onEndEdit.Subscribe([&option](const std::u16string&) { option.EditFinished(); }));
    option.Setup(fileName, chooser);
    return option;
}

SaveOption::SaveOption(Label& nameText, CodeInputField& nameEditInput)
    : nameText(&nameText), nameEditInput(&nameEditInput) {}

// Must run before Load, Delete or EditFinished, because `saveChooser` is null until then.
void SaveOption::Setup(const std::string& saveName, SaveChooser& owner) {
    fileName = saveName;
    saveChooser = &owner;
    nameText->SetText(engine::ToUtf16(fileName));
}

bool SaveOption::IsEditing() const {
    return nameEditInput->Owner().Parent()->IsActive();
}

void SaveOption::Load() {
    saveChooser->LoadSave(fileName);
}

void SaveOption::Delete() {
    saveChooser->DeleteSave(fileName);
}

void SaveOption::Edit() {
    nameEditInput->Owner().Parent()->SetActive(true);
    nameText->Owner().SetActive(false);
    // Filled without notifying, so NameChanged does not run here: an existing name longer than
    // MAX_NAME_SIZE appears whole and is cut at the first change.
    nameEditInput->SetTextWithoutNotify(engine::ToUtf16(fileName));
    nameEditInput->ActivateInputField();
    nameEditInput->SelectAllText();
}

void SaveOption::NameChanged() {
    const std::u16string& typed = nameEditInput->Text();
    // Setting the cut text without notifying keeps this handler from calling itself. Pasting 25
    // units leaves 20, or 19 if the twentieth would split a surrogate pair.
    if (typed.size() > SaveChooserRules::MAX_NAME_SIZE)
        nameEditInput->SetTextWithoutNotify(SaveChooserRules::CutName(typed));
}

void SaveOption::EditFinished() {
    // An end of edit that arrives once the field is hidden must not ask for another rename.
    if (!IsEditing())
        return;
    // A rename that is taken sets this row up under its new name.
    saveChooser->RenameSave(fileName, engine::ToUtf8(nameEditInput->Text()));
    // Runs for a refused rename too; the label then still has the text of the last Setup.
    nameEditInput->Owner().Parent()->SetActive(false);
    nameText->Owner().SetActive(true);
}

} // namespace qeld
