/*
 * Builds the nodes of option rows and of the sections that group them, and updates them
 * afterwards. Each Create lays out the children and stores pointers to those that change later, so
 * the other methods rely on a widget made through Create. A row's places for controls start
 * inactive, and PlaceFor shows one when it hands it out. A section may carry a key: Bind stores
 * it, and RefreshTexts turns it into the band's title.
 */
#include "menus/settings/settings_row.h"

#include "core/localization/localizer.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;

constexpr TextFormat NAME_FORMAT{.size = 22, .bold = true};
constexpr TextFormat DESCRIPTION_FORMAT{.size = 17};
constexpr TextFormat BAND_FORMAT{.size = 18, .bold = true};
constexpr float ROW_MIN_HEIGHT = 72;
constexpr float DIVIDER = 2;

} // namespace

SettingsOptionRow& SettingsOptionRow::Create(Node node) {
    node.Column(
        {.spacing = style::SMALL_GAP, .padding = Edges::Symmetric(style::PADDING, 14), .expandWidth = true});
    node.Min(Y, ROW_MIN_HEIGHT);
    SettingsOptionRow& row = node.Add<SettingsOptionRow>();

    const Node line = node.Child("NameLine").Row({.spacing = style::GAP, .alignment = Anchor::MiddleLeft});
    const Node texts = line.Child("Texts").Flexible(X).Column({.spacing = 2, .expandWidth = true});
    row.name = &AddPlainLabel(texts.Child("Name"), NAME_FORMAT);
    row.description = &AddPlainLabel(texts.Child("Description"), DESCRIPTION_FORMAT, PortColor::MutedText);
    row.description->SetWrap(true);
    const auto place = [](Node parent, std::string name) {
        return &parent.Child(std::move(name))
                    .Row({.alignment = Anchor::MiddleRight})
                    .FitContent(Fit::Preferred, Fit::None)
                    .Active(false)
                    .GetRect();
    };
    // The array is indexed by the enum's value, so the enumerators have to stay within 0 to 2 and
    // match the three elements of places.
    row.places[int(Place::NameLine)] = place(line, "OnNameLine");
    row.places[int(Place::Beside)] = place(line, "Beside");
    row.places[int(Place::Under)] =
        &node.Child("Under").Column({.expandWidth = true}).Active(false).GetRect();

    // The divider stays out of the column's layout and is pinned to the row's bottom edge. The
    // negative width delta leaves it short by PADDING on both sides.
    const Node divider = node.Child("Divider").IgnoreLayout().Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0});
    divider.GetRect().SetSizeDelta({-2 * style::PADDING, DIVIDER});
    AddPanel(divider, PortColor::Divider, 1);
    row.divider = &divider.GetObject();
    return row;
}

void SettingsOptionRow::SetTexts(std::u16string_view nameText, std::u16string_view descriptionText) {
    name->SetText(nameText);
    description->SetText(descriptionText);
    description->Owner().SetActive(!descriptionText.empty());
}

Node SettingsOptionRow::PlaceFor(Place place) {
    RectTransform& rect = *places[int(place)];
    rect.Owner().SetActive(true);
    return rect;
}

void SettingsOptionRow::SetDividerShown(bool shown) {
    divider->SetActive(shown);
}

void SettingsOptionRow::SetAvailable(bool value) {
    if (value == available)
        return;
    available = value;
    // The group is added at the first change of state, so a row that has stayed available since
    // Create carries none.
    if (!group)
        group = &Owner().Add<CanvasGroup>();
    group->SetAlpha(available ? 1 : UNAVAILABLE_ALPHA);
    group->SetInteractable(available);
}

SettingsSection& SettingsSection::Create(Node node) {
    node.Column({.spacing = style::SMALL_GAP, .expandWidth = true});
    SettingsSection& section = node.Add<SettingsSection>();
    const Node band = node.Child("Band").Row({.padding = Edges{.left = style::PADDING, .top = style::GAP}});
    section.band = &band.GetRect();
    section.label = &AddPlainLabel(band.Child("Label"), BAND_FORMAT, PortColor::Accent);
    const Node rows = node.Child("Rows").Column({.expandWidth = true});
    AddCard(rows);
    section.rows = &rows.GetRect();
    return section;
}

void SettingsSection::Bind(std::optional<std::string> sectionKey) {
    key = std::move(sectionKey);
    // Only the band's visibility changes here. The title keeps its old text until RefreshTexts
    // runs, so a new key needs both calls.
    band->Owner().SetActive(key.has_value());
}

void SettingsSection::RefreshTexts() {
    if (key)
        label->SetText(Localizer::Localize(*key));
}

RectTransform* SettingsSection::Band() const {
    return key ? band.Get() : nullptr;
}

} // namespace qeld
