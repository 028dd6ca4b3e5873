/*
 * Shows a full-screen browser in which the player picks a file or folder, or saves a copy of an
 * exported file. Both requests share one panel: the callback held in pending tells which of them
 * is open, and so which rows and buttons can be used. A request sets its state first, then StartIn
 * chooses the folder and ShowFolder rebuilds the rows. Results leave through Deliver, which
 * empties pending before it calls back, so a request is answered once, however the panel closes.
 */
#include "menus/document_picker/document_picker.h"

#include "core/localization/game_culture.h"
#include "core/localization/localizer.h"
#include "editor/field/code_input_field.h"
#include "engine/base/log.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "ui/layout/layout_elements.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float ROW_HEIGHT = 76;
constexpr float ROW_ICON = 40;
constexpr float GREYED_ALPHA = 0.4f;
constexpr float FIELD_HEIGHT = 58;
constexpr FieldLook NAME_LOOK{.format = {.size = 22, .richText = false},
                              .padding = Edges::Symmetric(style::GAP, 0)};

Icon IconOf(const DocumentListing::Entry& entry) {
    return entry.folder ? Icon::Folder : entry.pickable ? Icon::Zip : Icon::File;
}

std::u16string DetailOf(const DocumentListing::Entry& entry) {
    if (entry.folder)
        return {};
    std::u16string detail = DocumentListing::SizeText(entry.size);
    if (entry.modified)
        detail += u"  ·  " + ToUtf16(FormatDateTime(*entry.modified));
    return detail;
}

} // namespace

DocumentPicker::DocumentPicker(Place place)
    : FullScreenPanel("picker_choose_title"), place(std::move(place)) {}

void DocumentPicker::OnCreated() {
    FullScreenPanel::OnCreated();
    const Node frame(Frame());
    const Node bar = frame.Child("PathBar").Row({.spacing = style::GAP, .alignment = Anchor::MiddleLeft});
    upButton = &AddIconButton(bar.Child("Up"), Icon::Up, {}, style::MENU_BUTTON);
    // The folder is read at the click, so one subscription serves wherever the player has gone
    // since.
    Keep(upButton->OnClick().Subscribe([this] {
        if (const std::optional<Path> above = DocumentListing::FolderAbove(folder, place.root))
            ShowFolder(*above);
    }));
    path = &AddPlainLabel(bar.Child("Path").Preferred(X, 0).Flexible(X), style::BODY, PortColor::MutedText);
    OneLineLabel::Apply(*path);

    const Node files = frame.Child("Files").Preferred(Y, 0).Flexible(Y);
    rows = &AddScrollList(files, {.spacing = style::SMALL_GAP, .expandWidth = true}).GetRect();
    list = files.GetObject().Get<ScrollView>();
    emptyLine = &AddLabel(Node(*rows).Child("Empty"), "picker_empty_folder", style::BODY,
                          PortColor::MutedText, TextAlignment::Center)
                     .Owner();

    const Node save = frame.Child("SaveAs").Row({.spacing = style::GAP, .alignment = Anchor::MiddleLeft});
    AddLabel(save.Child("Label"), "picker_name_label", style::BODY, PortColor::Text);
    const Node box = save.Child("Name").Height(FIELD_HEIGHT).Preferred(X, 0).Flexible(X);
    AddPanel(box, PortColor::Well, style::CORNER);
    nameField = &AddCodeInputField(box, NAME_LOOK);
    nameField->options.restoreOriginalTextOnEscape = false;
    nameField->Keep(ThemeManager::OnThemeChanged(
        [this](const ColorTheme& theme) { nameField->SetTextColors(theme.code.text); }));
    saveRow = &save.GetObject();

    const Node buttons = frame.Child("Buttons").Row({.spacing = style::GAP, .expandWidth = true});
    SimpleButton& cancel = AddTextButton(buttons.Child("Cancel").Preferred(X, 0), "cancel");
    useFolder =
        &AddTextButton(buttons.Child("UseFolder").Preferred(X, 0), "picker_use_folder", ButtonLook::Primary);
    saveButton = &AddTextButton(buttons.Child("Save").Preferred(X, 0), "save", ButtonLook::Primary);
    Keep(cancel.onClick.Subscribe([this] { Answer(std::nullopt); }));
    Keep(useFolder->onClick.Subscribe([this] { Choose(folder); }));
    Keep(saveButton->onClick.Subscribe([this] { SaveHere(); }));
    Keep(nameField->onSubmit.Subscribe([this](const std::u16string&) { SaveHere(); }));
}

void DocumentPicker::Pick(const FileKind& kind, bool wantsFolders, Picked done) {
    // Cancels a request still open, so that its caller gets an answer before pending is
    // overwritten. The new pending must be in place before StartIn, because the buttons and rows
    // are set up from it.
    Answer(std::nullopt);
    extension = kind.Extension;
    folders = wantsFolders && place.picksFolders;
    pending = std::move(done);
    StartIn("picker_choose_title");
}

void DocumentPicker::Export(const Path& file, const FileKind& kind, Exported done) {
    Answer(std::nullopt);
    extension = kind.Extension;
    folders = false;
    exported = file;
    pending = std::move(done);
    nameField->SetTextWithoutNotify(ToUtf16(file.filename().string()));
    StartIn("picker_export_title");
}

void DocumentPicker::StartIn(std::string_view titleKey) {
    Title().SetText(Localizer::Localize(titleKey));
    const bool saving = std::holds_alternative<Exported>(pending);
    saveRow->SetActive(saving);
    useFolder->Owner().SetActive(folders);
    saveButton->Owner().SetActive(saving);
    // The folder shown last is reused, also between picking and exporting, unless it has gone from
    // the disk or lies outside the root; then the picker starts at home.
    const bool lastIsFine = !lastFolder.empty() && FileSystem::FolderExists(lastFolder) &&
                            (lastFolder == place.root || DocumentListing::IsWithin(lastFolder, place.root));
    start = lastIsFine ? lastFolder : place.home;
    ShowFolder(start);
    Open();
}

// Taken by value: a clicked row passes the path held by its own click handler, and that row is
// destroyed below.
void DocumentPicker::ShowFolder(Path shown) {
    folder = std::move(shown);
    lastFolder = folder;
    path->SetText(ToUtf16(DocumentListing::Shown(folder, place.root)));
    upButton->SetInteractable(DocumentListing::FolderAbove(folder, place.root).has_value());
    for (const Ref<Object>& row : std::exchange(shownRows, {})) {
        if (row)
            row->Destroy();
    }
    const std::vector<DocumentListing::Entry> entries = DocumentListing::List(folder, extension);
    for (const DocumentListing::Entry& entry : entries)
        AddRow(entry);
    // Shows for a folder that could not be read as well, since List answers that with no entries.
    emptyLine->SetActive(entries.empty());
    // The line shares its parent with the rows, which were added after it.
    emptyLine->SetAsLastSibling();
    // Each folder opens at its first entries, wherever the one before was left.
    list->SetNormalizedPosition(Y, 1);
    // Otherwise a list still gliding from the folder before would carry on from the top of this
    // one.
    list->StopMovement();
}

void DocumentPicker::AddRow(const DocumentListing::Entry& entry) {
    const Node row = Node(*rows).Child(entry.name);
    row.Height(ROW_HEIGHT)
        .Row({.spacing = style::GAP,
              .padding = Edges::Symmetric(style::GAP, 0),
              .alignment = Anchor::MiddleLeft});
    SimpleButton::Parts parts{.colorSource = SimpleButton::ColorSource::None};
    // Stretched over the row and left out of its layout, so it takes no place beside the icon and
    // text; made first, it lies behind them.
    parts.face = &AddPanel(row.Child("Face").Stretch().IgnoreLayout(), PortColor::Raised, style::CORNER);
    parts.hoverTargets = {parts.face};
    AddIcon(row.Child("Icon").Fixed(Vec2(ROW_ICON)), IconOf(entry),
            entry.folder ? PortColor::Accent : PortColor::Text);
    const Node text = row.Child("Text").Column({.expandWidth = true}).Preferred(X, 0).Flexible(X);
    Label& name = AddPlainLabel(text.Child("Name"), style::BODY, PortColor::Text);
    name.SetText(ToUtf16(entry.name));
    OneLineLabel::Apply(name);
    if (const std::u16string detail = DetailOf(entry); !detail.empty())
        AddPlainLabel(text.Child("Detail"), style::NOTE, PortColor::MutedText).SetText(detail);

    const bool saving = std::holds_alternative<Exported>(pending);
    // While exporting, files are greyed even when they have the right extension, as an existing
    // file cannot be chosen as the target; folders still open.
    const bool usable = entry.folder || (entry.pickable && !saving);
    SimpleButton& button = row.Add<SimpleButton>(std::move(parts));
    button.SetInteractable(usable);
    if (!usable)
        row.Add<CanvasGroup>().SetAlpha(GREYED_ALPHA);
    // Copied for the click handler, since the entry belongs to a list that is gone once ShowFolder
    // returns.
    const Path target = folder / entry.name;
    const bool isFolder = entry.folder;
    Keep(button.onClick.Subscribe([this, target, isFolder] {
        if (isFolder)
            ShowFolder(target);
        else
            Choose(target);
    }));
    shownRows.emplace_back(&row.GetObject());
}

void DocumentPicker::Choose(const Path& picked) {
    // During an export there is no file to pick, so the call does nothing.
    if (std::holds_alternative<Picked>(pending))
        Answer(picked);
}

void DocumentPicker::SaveHere() {
    // Submitting the name field leads here as well as the Save button, so the kind of request is
    // checked again.
    if (!std::holds_alternative<Exported>(pending))
        return;
    std::string name = engine::ToUtf8(nameField->Text());
    // An empty name, one with a slash such as "a/b", or one starting with a dot, which the list
    // would hide, gives way to the exported file's own name.
    if (name.empty() || name.find('/') != std::string::npos || name.starts_with('.'))
        name = exported.filename();
    try {
        const Path written = DocumentListing::SaveCopy(exported, folder, name);
        // The path written may differ from the name asked for, such as "Save0 (1).zip", so the
        // caller is told the real one.
        Answer(std::nullopt, {.savedAs = DocumentListing::Shown(written, place.root)});
    } catch (const IoError& failure) {
        LogWarning("Document picker: {} could not be written to {}: {}", name, folder.string(),
                   failure.what());
        Answer(std::nullopt, {.failed = true});
    }
}

void DocumentPicker::Answer(std::optional<Path> picked, ExportOutcome exported) {
    // Taken before closing, which would answer it as a cancel.
    auto answer = std::exchange(pending, std::monostate());
    // Closing before the callback runs lets the callback open the picker again without having it
    // closed under it.
    Close();
    Deliver(answer, std::move(picked), std::move(exported));
}

void DocumentPicker::Deliver(Pending& answer, std::optional<Path> picked, ExportOutcome exported) {
    // OnClosed passes the member pending itself. It is emptied before the call, so a callback that
    // starts a new request does not have that request wiped afterwards. An empty callback, or no
    // request at all, is passed over.
    const Pending taken = std::exchange(answer, std::monostate());
    if (const auto* done = std::get_if<Picked>(&taken); done && *done)
        (*done)(std::move(picked));
    else if (const auto* done = std::get_if<Exported>(&taken); done && *done)
        (*done)(std::move(exported));
}

// At the folder it started in, Back cancels.
void DocumentPicker::OnBack() {
    if (!IsOpen())
        return;
    // Back climbs one folder at a time. A player who has gone above the starting folder keeps
    // climbing up to the root, where there is no folder above and Back cancels.
    if (folder != start)
        if (const std::optional<Path> above = DocumentListing::FolderAbove(folder, place.root))
            return ShowFolder(*above);
    Answer(std::nullopt);
}

void DocumentPicker::OnClosed() {
    nameField->DeactivateInputField();
    // Closing by a way other than Answer counts as a cancel; after Answer, pending is already
    // empty and nothing is sent twice.
    Deliver(pending, std::nullopt);
}

void DocumentPicker::OnDestroy() {
    // A picker destroyed while a request is open still answers it, so the caller is not left
    // waiting.
    Deliver(pending, std::nullopt);
}

} // namespace qeld
