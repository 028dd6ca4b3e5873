/*
 * Lays out a row of choice cells over a backdrop and tracks which one is under the finger. Show
 * copies the choices, works out the row's place from the source key and highlights the default;
 * UpdateSelection then maps a screen x to a cell with the left edge and pitch that Show stored.
 * Selected answers only while the popup is active, so a caller has to read it before Hide. Cells
 * are made on demand and reused by later calls.
 */
#include "keyboard/widget/key_popup.h"

#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "keyboard/widget/key_graphics.h"
#include "keyboard/widget/keyboard_key.h"

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

using engine::Node;
using engine::Vec2;

} // namespace

KeyPopup::KeyPopup(engine::RectTransform& keyboard, engine::MaterialPtr faceMaterial)
    : keyboard(keyboard), faceMaterial(std::move(faceMaterial)) {
    // Anchored to the keyboard's top left corner with y up, so a positive top lifts the row above
    // the keyboard.
    const Node popup = Node(keyboard).Child("Key Popup").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(Vec2(0));
    popup.Lift(SORTING_ORDER);
    root = &popup.GetObject();
    backdrop = CreateCell("Backdrop");
    popup.GetObject().SetActive(false);
}

bool KeyPopup::Active() const {
    return root && root->IsActiveInHierarchy();
}

std::optional<std::u16string> KeyPopup::Selected() const {
    if (!Active() || selected < 0 || selected >= static_cast<int>(options.size()))
        return std::nullopt;
    return options[static_cast<size_t>(selected)];
}

KeyPopup::Cell KeyPopup::CreateCell(std::string name) {
    const Node cell = Node(*root).Child(std::move(name)).Anchors({0, 1}, {0, 1}).Pivot({0, 1});
    BackgroundImage& background = cell.Add<BackgroundImage>(faceMaterial);
    // Neither face nor text takes rays, so the popup does not come between the finger and the
    // keys.
    background.rayTarget = false;
    engine::Label& text = cell.Child("Text").Stretch().Add<engine::Label>();
    text.SetAlignment(engine::TextAlignment::Center);
    text.SetWrap(false);
    text.rayTarget = false;
    return {&cell.GetRect(), &background, &text};
}

// The pool only grows; Show hides the cells it does not need.
void KeyPopup::EnsureCells(size_t count) {
    while (cells.size() < count)
        cells.push_back(CreateCell("Cell " + std::to_string(cells.size())));
    backdrop.rect->Owner().SetSiblingIndex(0);
}

void KeyPopup::Place(const Cell& cell, float left, float top, float width, float height, float cornerRadius) {
    cell.rect->SetAnchoredPosition({left, top});
    cell.rect->SetSizeDelta({width, height});
    cell.background->SetCornerRadius(cornerRadius);
}

void KeyPopup::Show(const KeyboardKey& source, std::span<const std::u16string_view> choices, int defaultIndex,
                    float fontSize, float cornerRadius, float keyGap, const KeyboardColorScheme& scheme) {
    // Copies the text, so the caller's views need not outlive this call.
    options.assign(choices.begin(), choices.end());
    gap = keyGap;
    EnsureCells(options.size());
    const engine::Rect key = source.Background().GetRect().RectIn(keyboard);
    const engine::Rect board = keyboard.LocalRect();
    const float w = key.Width();
    const float h = key.Height();
    const auto n = static_cast<float>(options.size());
    const float width = 2 * gap + n * w + (n - 1) * gap;
    // Puts the default cell exactly over the key. With a gap of 4, keys 40 wide, the key 100 from
    // the board's left and default 1, the row starts at 100 - 4 - 44 = 52, and cell 1 at 52 + 4 +
    // 44 = 100.
    const float unclamped = (key.min.x - board.min.x) - gap - (w + gap) * static_cast<float>(defaultIndex);
    // The inner max keeps the upper bound from falling below zero when the row is wider than the
    // board, which std::clamp does not allow.
    const float left = std::clamp(unclamped, 0.0f, std::max(0.0f, board.Width() - width));
    cellsLeft = left + gap;
    cellPitch = w + gap;
    cellColor = scheme.tertiary;
    highlightColor = scheme.pressed;
    // The backdrop is h + 2 * gap high, so its lower edge ends one gap above the key.
    const float top = (key.max.y - board.max.y) + 3 * gap + h;
    Place(backdrop, left, top, width, h + 2 * gap, cornerRadius + gap / 2);
    backdrop.background->SetColor(scheme.background);
    backdrop.text->SetText({});
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool shown = i < options.size();
        cells[i].rect->Owner().SetActive(shown);
        if (!shown)
            continue;
        Place(cells[i], cellsLeft + cellPitch * static_cast<float>(i), top - gap, w, h, cornerRadius);
        cells[i].text->SetText(options[i]);
        cells[i].text->SetFontSize(fontSize);
        cells[i].text->SetColor(scheme.text);
    }
    selected = -1;
    // The loop above sets no cell background; the colours come from here.
    Select(defaultIndex);
    // Keys added to the keyboard after the popup would otherwise be drawn later than it.
    root->SetAsLastSibling();
    root->SetActive(true);
}

bool KeyPopup::UpdateSelection(float screenX) {
    if (!Active() || cellPitch <= 0 || options.empty())
        return false;
    const float x = keyboard.ToLocal(Vec2(screenX, 0)).x;
    // Half a gap is added so that the border between two cells lies midway in their gap. With
    // cells from 56, a pitch of 44 and a gap of 4, x = 97 gives cell 0 and x = 98 gives cell 1.
    const float raw = std::floor((x - keyboard.LocalRect().min.x - cellsLeft + gap / 2) / cellPitch);
    // A finger beyond either end keeps the outermost choice. The clamp needs at least one option,
    // which the check at the top ensures.
    const int index = static_cast<int>(std::clamp(raw, 0.0f, static_cast<float>(options.size() - 1)));
    if (index == selected)
        return false;
    Select(index);
    return true;
}

void KeyPopup::Select(int index) {
    selected = index;
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i].background->SetColor(static_cast<int>(i) == index ? highlightColor : cellColor);
}

void KeyPopup::Hide() {
    selected = -1;
    if (root)
        root->SetActive(false);
}

} // namespace qeld
