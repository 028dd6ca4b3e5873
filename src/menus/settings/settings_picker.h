#pragma once

#include "engine/base/event.h"
#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"

#include <string>
#include <vector>

namespace qeld {

namespace engine {
class CanvasGroup;
class Label;
class ScrollView;
} // namespace engine

// Where the picker's card stands, in the picker's units: a sheet along the bottom edge on a narrow frame, a
// centred card on a wide one.
struct PickerPlacement {
    bool sheet = true;
    // Of the card's content, below its list.
    float bottomPadding = 0;
    float heightLimit = 0;
    float width = 0;

    static constexpr float BOTTOM_PADDING = 10;
    static constexpr float SHEET_OVERHANG = 20;
    static constexpr float SHEET_MAX_FRACTION = 0.72f;
    static constexpr float CENTRED_MARGIN = 77;

    static PickerPlacement Of(bool sheet, float safeBottom, float centredWidth, float pickerHeight);
};

// The list of a value that has too many to show beside its name: a titled list with the current value
// marked. The backdrop and Back close it without a change; an entry closes it and is reported.
class SettingsPicker : public engine::Widget {
public:
    // Over the whole of `node`, hidden.
    static SettingsPicker& Create(engine::Node node);

    engine::Event<int> chosen;

    bool IsOpen() const { return open; }
    // An empty label is a separator; those at either end of the list never show.
    void Open(std::u16string_view title, const std::vector<std::u16string>& labels, int current, bool sheet,
              float safeBottom, float centredWidth);
    void Close();

private:
    struct Item {
        engine::Ref<engine::Object> object;
        engine::Ref<engine::Object> row;
        engine::Ref<engine::Object> separator;
        engine::Ref<engine::Object> highlight;
        engine::Ref<engine::Object> check;
        engine::Ref<engine::Label> label;
    };

    void Fill(const std::vector<std::u16string>& labels, int current);
    void Bind(Item& item, std::u16string_view label, bool current);
    void Place(const PickerPlacement& placement);
    void ScrollTo(int index);
    void SetShown(bool shown);
    void Choose(int index);

    engine::Ref<engine::RectTransform> card;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<engine::RectTransform> list;
    std::vector<Item> pool;
    bool open = false;
};

} // namespace qeld
