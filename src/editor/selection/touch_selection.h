// The handles and the menu of a touch selection, for whichever code text field holds the selection.
//
// Every frame it follows the field that the player selected in, shows the two handles at the ends of its
// selection, decides which actions the menu offers and opens the menu once the finger has lifted, and
// carries out the action chosen. Handle drags go to the field, which moves that end of its selection.
#pragma once

#include "editor/selection/selection_menu_action.h"
#include "engine/base/event.h"
#include "engine/canvas/node.h"

#include <functional>
#include <optional>

namespace qeld {

class CodeInputField;
class CodeTooltips;
class CodeWindow;
class KeyboardState;
class SelectionActionBar;
class SelectionHandle;
class Tooltip;
class Window;

class TouchSelection : public engine::Component {
public:
    using StartSearch = std::function<void(std::u16string_view term)>;

    // The layer holds the menu and the handles; the tooltip may be null. The keyboard's Copy key finds a
    // tooltip's selection through `keys`.
    TouchSelection(engine::Node layer, Tooltip* tooltip, StartSearch startSearch, KeyboardState& keys);

    bool HandleDragged() const;
    SelectionActionBar& Menu() const { return menu; }
    // Text selected in a tooltip that stays, for the keyboard's Copy key.
    std::u16string TooltipSelectedText() const;

    // The frame's step, which the engine calls; public so that its cost can be measured.
    void LateUpdate() override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void Track();
    void DropSelectionPressedAway();
    bool PressActsOnSelection(engine::Object* pressed, const CodeInputField& field) const;
    void UpdateHandles();
    bool HandlesShow(const CodeInputField& field) const;
    void ShowHandle(SelectionHandle& handle, CodeInputField& field, int character, bool isStart,
                    engine::Rect card);
    engine::Rect PinnedCardOver(const CodeInputField& field) const;
    SelectionMenuAction Actions(engine::Rect& selection);
    CodeTooltips* DocsTip() const;
    bool Allowed() const;
    std::optional<engine::Rect> SelectionRect(CodeInputField& field, bool hasSelection) const;
    engine::Rect MenuSpace() const;
    bool ClipboardHasText();
    void OnAction(SelectionMenuAction action);
    CodeInputField* TooltipSelectionField() const;
    bool PressActsOnTooltipSelection(const engine::Object& pressed) const;

    SelectionActionBar& menu;
    SelectionHandle& startHandle;
    SelectionHandle& endHandle;
    engine::Ref<Tooltip> tooltip;
    StartSearch startSearch;
    KeyboardState& keys;
    engine::Ref<CodeInputField> trackedField;
    engine::Ref<Window> trackedWindow;
    engine::Ref<CodeWindow> trackedCode;
    bool menuDismissed = false;
    bool pointerWasDown = false;
    bool offeredLastFrame = false;
    bool clipboardHasText = false;
    double nextClipboardPollTime = 0;
    // The selected text, asked every frame while a menu is offered, in a string that keeps its room.
    std::u16string selectedScratch;
    engine::Subscription actionPressed;
    std::vector<engine::Subscription> handleDrags;
};

} // namespace qeld
