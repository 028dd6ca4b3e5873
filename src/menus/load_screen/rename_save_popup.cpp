/*
 * Lets the player type a slot name and hands it to listeners, who decide whether it is accepted.
 * Both public ways of opening end in one private Open, which fills the texts, shows the popup,
 * places it and focuses the field. From then on Update and KeepPlaced poll the keyboard and
 * pointer each time they run, moving the frame and, when creating, the import button. The state
 * shared by these steps is `creating`, `importInRow` and `stackedHeight`.
 */
#include "menus/load_screen/rename_save_popup.h"

#include "core/localization/localizer.h"
#include "editor/field/code_input_field_target.h"
#include "editor/field/focus_retaining_input_field.h"
#include "editor/field/keyboard_field_binder.h"
#include "engine/base/math/math.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/layout/linear_layout.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "saves/slots/load_screen_saves.h"
#include "ui/layout/layout_elements.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/hover_tint.h"
#include "ui/widgets/templates.h"
#include "workspace/window/window.h"

#include <algorithm>

namespace qeld {

using namespace engine;

namespace {

constexpr float FIELD_HEIGHT = 64;
constexpr float IMPORT_ICON = 30;
// With rich text off, a typed tag such as <b> stays visible as the characters it is made of.
constexpr FieldLook NAME_LOOK{.format = {.size = 26, .richText = false},
                              .padding = Edges::Symmetric(style::PADDING, 0)};

// The press that brings a keyboard back must not move what lies under the finger, or its release lands on
// something else: the popup follows the keyboard once nothing is held.
bool PointerHeld() {
    const Input* input = Input::Inst();
    if (!input)
        return false;
    // Mouse buttons are asked about as well as touches, so that the rule also holds on a desktop.
    return std::ranges::any_of(input->Touches(), &Touch::IsDown) || input->IsHeld(KeyCode::Mouse0) ||
           input->IsHeld(KeyCode::Mouse1) || input->IsHeld(KeyCode::Mouse2);
}

} // namespace

void RenameSavePopup::OnCreated() {
    CloudSavePopup::OnCreated();
    const Node card(Frame());
    title = &AddPlainLabel(card.Child("Title"), style::TITLE, PortColor::Title, TextAlignment::Center);
    OneLineLabel::Apply(*title);

    const Node box = card.Child("Field").Height(FIELD_HEIGHT);
    Image& fill = AddPanel(box, PortColor::Well, style::CORNER);
    fieldOutline = AddOutline(box.Child("Outline").Stretch().IgnoreLayout(), PortColor::Handle, style::CORNER)
                       .Owner()
                       .Get<ThemedGraphic>();
    field = &AddFocusRetainingInputField(box, NAME_LOOK);
    field->options.characterLimit = static_cast<int>(LoadScreenSaves::MAX_NAME_LENGTH);
    field->options.onFocusSelectAll = false;
    field->options.restoreOriginalTextOnEscape = false;
    // Checks one UTF-16 unit as it is entered. HandleTyped filters the whole text afterwards,
    // which covers changes that do not come unit by unit.
    field->options.onValidateInput = [](std::u16string_view text, int index, char16_t unit) {
        return LoadScreenSaves::FilterTyped(text, static_cast<size_t>(index), unit);
    };
    field->Keep(ThemeManager::OnThemeChanged(
        [this](const ColorTheme& theme) { field->SetTextColors(theme.code.text); }));
    box.Add<KeyboardFieldBinder>(box.Add<CodeInputFieldTarget>(*field));
    HoverTint& hover = box.Add<HoverTint>();
    hover.AddFill(fill);
    // The hover is stored, not painted directly, because focus outranks it and PaintField weighs
    // the two.
    Keep(hover.hoverChanged.Subscribe([this](bool inside) {
        fieldHovered = inside;
        PaintField();
    }));

    refusal = &AddPlainLabel(card.Child("Refusal"), style::NOTE, PortColor::Accent, TextAlignment::Center);
    refusal->Owner().SetActive(false);

    const Node row = card.Child("Buttons").Row({.spacing = style::GAP, .expandWidth = true});
    // Both buttons ask for no width of their own, so the row shares its width between them
    // whatever the length of their labels.
    SimpleButton& cancel = AddTextButton(row.Child("Cancel").Preferred(X, 0), "cancel");
    // The label stays empty until Open sets it to the rename or the create wording.
    SimpleButton& confirm = AddTextButton(row.Child("Confirm").Preferred(X, 0), "", ButtonLook::Primary);
    confirmLabel = confirm.TextLabel();
    Guard(cancel);
    Guard(confirm);
    importArea = &card.Child("ImportArea").Column({.expandWidth = true}).GetObject();
    const Node import = Node(*importArea).Child("Import");
    SimpleButton& importPress = AddTextButton(import, "load_screen_import", ButtonLook::Secondary);
    // Without expansion the icon and label stay side by side instead of being spread over the
    // button's width.
    if (auto* layout = dynamic_cast<LinearLayoutGroup*>(import.GetObject().Get<LayoutGroup>())) {
        layout->SetExpandsChildren(X, false);
        layout->SetSpacing(style::SMALL_GAP);
    }
    // Over the face, before the label.
    AddIcon(import.Child("Icon").Fixed(Vec2(IMPORT_ICON)), Icon::Import, PortColor::Title)
        .Owner()
        .SetSiblingIndex(importPress.TextLabel()->Owner().SiblingIndex());
    Guard(importPress);
    importButton = &import.GetObject();
    buttonsRow = &row.GetObject();
    // Both containers are listed because ArrangeImport moves the import button from one to the
    // other.
    field->KeepFocusOnPressesIn({buttonsRow, importArea});
    Keep(importPress.onClick.Subscribe([this] {
        if (!IsOpen())
            return;
        // Presses on the buttons leave the field editing, so the import has to end it explicitly
        // before its listeners run.
        field->EndEditing();
        importPressed.Raise();
    }));

    Keep(cancel.onClick.Subscribe([this] { OnBack(); }));
    // Confirming does not close the popup. The listener either closes it or calls ShowRefusal,
    // after which the player can go on typing.
    Keep(confirm.onClick.Subscribe([this] { renamePressed.Raise(field->Text()); }));
    Keep(field->onSubmit.Subscribe([this](const std::u16string& typed) {
        // A submit that arrives once the popup is closed must not rename anything.
        if (IsOpen())
            renamePressed.Raise(typed);
    }));
    Keep(field->onValueChanged.Subscribe([this](const std::u16string& typed) { HandleTyped(typed); }));
}

void RenameSavePopup::Open(std::string_view saveName) {
    creating = false;
    Open(saveName, "load_screen_rename_title", "load_screen_rename");
}

void RenameSavePopup::OpenToCreate(std::string_view offeredName) {
    creating = true;
    // Each creation starts with the button below the others and no known height. ArrangeForRoom
    // reads the negative value as not yet measured.
    importInRow = false;
    stackedHeight = -1;
    Open(offeredName, "load_screen_create_title", "load_screen_create");
}

void RenameSavePopup::Open(std::string_view saveName, std::string_view titleKey,
                           std::string_view confirmKey) {
    title->SetText(Localizer::Localize(titleKey));
    confirmLabel->SetText(Localizer::Localize(confirmKey));
    // Set silently, so that the offered name does not pass through HandleTyped as if it had been
    // typed.
    field->SetTextWithoutNotify(ToUtf16(saveName));
    refusal->Owner().SetActive(false);
    Show();
    // Called directly because KeepPlaced holds off while a pointer is down, and the press that
    // opened the popup may still be held.
    FitAboveKeyboard();
    FocusField();
}

void RenameSavePopup::FocusField() {
    field->ActivateInputField();
    const int end = static_cast<int>(field->Text().size());
    // Equal ends make a caret without a selection, so typing adds to the name: for a name of 5
    // units both are 5.
    field->SetSelectionWithoutNotify(end, end);
}

// Runs after each reported change. Text that passes the filter is left untouched, which keeps the
// caret where the player put it.
void RenameSavePopup::HandleTyped(const std::u16string& typed) {
    const std::u16string filtered = LoadScreenSaves::Filter(typed);
    if (filtered != typed) {
        // Filtering can shorten the text: a caret at 12 in a text cut to 10 units moves to 10.
        // Both setters are silent, so the correction does not call this method again.
        const int caret = std::min(field->StringPosition(), static_cast<int>(filtered.size()));
        field->SetTextWithoutNotify(filtered);
        field->SetSelectionWithoutNotify(caret, caret);
    }
    // The refusal was about the previous text, so it goes with the first edit.
    refusal->Owner().SetActive(false);
}

void RenameSavePopup::ShowRefusal(std::u16string_view message) {
    refusal->SetText(message);
    refusal->Owner().SetActive(!message.empty());
    // Focus returns only for a real refusal in an open popup; hiding the line must not bring up a
    // keyboard.
    if (IsOpen() && !message.empty())
        FocusField();
}

bool RenameSavePopup::TakesEscape() const {
    // The frame of closing still counts, so code that asks later in that frame does not spend the
    // same Escape press on something else.
    return IsOpen() || closedAtFrame == Time::FrameCount();
}

const std::u16string& RenameSavePopup::Typed() const {
    return field->Text();
}

void RenameSavePopup::OnBack() {
    if (!IsOpen())
        return;
    // Closed before the event, so listeners find IsOpen false and may open the popup again.
    Close();
    cancelled.Raise();
}

void RenameSavePopup::OnClosed() {
    closedAtFrame = Time::FrameCount();
    field->EndEditing();
}

void RenameSavePopup::KeepPlaced() {
    CloudSavePopup::KeepPlaced();
    if (!PointerHeld())
        FitAboveKeyboard();
}

void RenameSavePopup::OnShapeChanged(EShape) {
    ArrangeImport();
}

float RenameSavePopup::ContentWidth() const {
    // The extra width is used only while three buttons share the row in landscape; in other cases
    // the frame keeps the usual popup width.
    if (creating && importInRow && Shape() == EShape::Landscape)
        return LANDSCAPE_WIDTH_WITH_IMPORT;
    return PopupMetrics().FrameWidth(Shape(), SafeRect().Size().x, UNLIMITED, UIScale::PopupMaxWidthFactor());
}

// Moves one button between two parents, so its subscription and look survive. In the row it comes
// first and the emptied area is switched off, so that it takes no height. When renaming, the
// button and its area are both hidden.
void RenameSavePopup::ArrangeImport() {
    Object& button = *importButton;
    if (creating && importInRow) {
        if (button.Parent() != buttonsRow.Get())
            button.SetParent(*buttonsRow);
        button.SetAsFirstSibling();
        button.SetActive(true);
        importArea->SetActive(false);
        return;
    }
    if (button.Parent() != importArea.Get())
        button.SetParent(*importArea);
    button.SetAsLastSibling();
    button.SetActive(creating);
    importArea->SetActive(creating);
}

// The import button goes into the row of buttons while a keyboard leaves less room than the popup needs
// with the button below them.
void RenameSavePopup::ArrangeForRoom() {
    if (!creating)
        return;
    // Once the button is in the row the frame is shorter, and comparing that height would send the
    // button back and forth. The remembered stacked height is compared instead. With 700 of room,
    // 350 covered and 400 stacked, 350 < 400 moves it into the row, and it returns when the
    // keyboard leaves 400 or more.
    const float stacked = importInRow ? stackedHeight : Frame().Size().y;
    if (!importInRow)
        stackedHeight = stacked;
    const bool inRow = stacked > 0 && SafeRect().Size().y - KeyboardCovers() < stacked;
    if (inRow == importInRow)
        return;
    importInRow = inRow;
    ArrangeImport();
    // The move changes the frame's size, which FitAboveKeyboard reads, so the frame is laid out
    // now.
    PlaceFrameForContentNow();
}

void RenameSavePopup::Update() {
    CloudSavePopup::Update();
    if (IsOpen() && !PointerHeld())
        ArrangeForRoom();
    // Focus is polled against what was last painted, so the outline is repainted only on a change.
    if (paintedFocused != field->IsFocused())
        PaintField();
}

// Centred in the room that the keyboard leaves, or with its top at the top of the safe area when taller.
void RenameSavePopup::FitAboveKeyboard() {
    const float covered = KeyboardCovers();
    const float frameHeight = Frame().Size().y;
    const float room = SafeRect().Size().y;
    // Half the covered height moves a fitting frame from the middle of the safe area to the middle
    // of what is left: 400 covered of 1000 lifts a 300 tall frame by 200.
    const float y = frameHeight <= room - covered ? covered / 2 : covered + (frameHeight - room) / 2;
    // Skips the write when nothing moved, since this is called repeatedly while the popup is
    // placed.
    if (!Approximately(Frame().AnchoredPosition().y, y))
        Frame().SetAnchoredPosition({Frame().AnchoredPosition().x, y});
}

// In the safe area's units, what the keyboard hides of it from below.
float RenameSavePopup::KeyboardCovers() const {
    const float safeBottomPx = SafeRect().WorldRect().min.y;
    // The keyboard is measured from the window's bottom, the safe area starts higher: 900 px over
    // an inset of 100 covers 800, and 60 px covers nothing.
    const float coveredPx = std::max(0.f, static_cast<float>(Window::CurrentKeyboardPx()) - safeBottomPx);
    // Converted as a vector, so the scale applies but the safe area's position does not.
    return SafeRect().ToLocalVector({0, coveredPx}).y;
}

void RenameSavePopup::PaintField() {
    paintedFocused = field->IsFocused();
    if (paintedFocused)
        fieldOutline->SetColor(PortColor::Accent);
    else if (fieldHovered)
        fieldOutline->SetColor([](const ColorTheme& theme) {
            return PortPalette::Hover(PortPalette::Get(theme, PortColor::Handle));
        });
    else
        fieldOutline->SetColor(PortColor::Handle);
}

} // namespace qeld
