#pragma once

#include "engine/base/ref.h"
#include "engine/base/singleton.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qeld {

class GameWarningPopup;

// The scene's one modal message with a row of buttons.
class WarningPopup : public engine::Component, public engine::Singleton<WarningPopup> {
public:
    WarningPopup() { Register(); }
    ~WarningPopup() override { Unregister(); }

    struct ButtonData {
        std::string text; // a localisation key; "cancel" comes first and also answers the back key
        std::function<void()> callback;
    };

    // The text is a key or a finished text. It replaces whatever is showing, also from inside a callback.
    // No button closes the popup unless its callback does.
    void ShowPopup(std::u16string_view text, std::vector<ButtonData> buttons);

    // With the one button "ok", which closes it.
    void ShowMessage(std::u16string_view text);

    void Close();

    bool IsOpen() const;

    // True while it is open, and for the rest of the frame in which it closed; false without a popup.
    static bool BlocksHotkeys();

private:
    engine::Ref<GameWarningPopup> view;
    std::int64_t closedAtFrame = -1;
};

} // namespace qeld
