#pragma once

#include "engine/base/event.h"
#include "engine/canvas/widget.h"

#include <string>

namespace qeld {

namespace engine {
class CanvasGroup;
class Label;
class LayoutGroup;
class Node;
} // namespace engine

class SimpleButton;
enum class Icon;

// One row of the actions menu: an icon and a label, faded while a cloud sync holds it back.
class SaveActionRow : public engine::Widget {
public:
    static SaveActionRow& AddTo(engine::Node node, Icon icon);

    engine::Event<> clicked;

    void Bind(std::u16string_view label, bool held);

private:
    static constexpr float FADED_ALPHA = 0.5f;

    void OnCreated() override;

    engine::Ref<SimpleButton> button;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Label> label;
};

// What can be done to one slot, over the slot screen: a bottom sheet on a narrow screen, a centred card on a
// wide one. A press beside it closes it.
class SaveActionsMenu : public engine::Widget {
public:
    static SaveActionsMenu& AddTo(engine::Node screen);

    engine::Event<> renamePressed;
    engine::Event<> exportPressed;
    engine::Event<> deletePressed;

    bool IsOpen() const { return open; }
    // Lengths in the screen's units; the sheet reaches `safeBottom` further up to clear the screen's inset.
    void Open(std::string_view saveName, bool held, bool sheet, float safeBottom, float centredWidth);
    void Close();

private:
    static constexpr float BOTTOM_PADDING = 10;
    static constexpr float SHEET_OVERHANG = 20;

    void OnCreated() override;
    void SetShown(bool shown);
    void Place(bool sheet, float safeBottom, float centredWidth);

    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::LayoutGroup> frameLayout;
    engine::Ref<engine::Label> title;
    engine::Ref<SaveActionRow> rename;
    engine::Ref<SaveActionRow> exportRow;
    engine::Ref<SaveActionRow> remove;
    bool open = false;
};

} // namespace qeld
