#pragma once

#include "engine/base/event.h"
#include "ui/panels/cloud_save_popup.h"

#include <cstdint>
#include <string>

namespace qeld {

namespace engine {
class Label;
}

class FocusRetainingInputField;
class ThemedGraphic;

// The name popup of the slot screen: it renames a slot, or names a new one. The field refuses what no slot
// name may hold as it is typed, and its buttons leave it editing, so that a refused name can be mended at
// once. It sits above the keyboard while one is up.
class RenameSavePopup : public CloudSavePopup {
public:
    static constexpr float LANDSCAPE_WIDTH_WITH_IMPORT = 860;

    // Its frame may grow to the width with the import button in the row; otherwise it keeps to a popup's.
    RenameSavePopup()
        : CloudSavePopup(Settings{.metrics = {.landscapeWidth = LANDSCAPE_WIDTH_WITH_IMPORT},
                                  .belongsToViewUnder = true}) {}

    engine::Event<const std::u16string&> renamePressed;
    engine::Event<> cancelled;
    engine::Event<> importPressed;

    void Open(std::string_view saveName);
    void OpenToCreate(std::string_view offeredName);
    // None hides the line.
    void ShowRefusal(std::u16string_view message);

    // Open, or closed during this frame.
    bool TakesEscape() const;
    bool Creating() const { return creating; }
    const std::u16string& Typed() const;

protected:
    void OnCreated() override;
    void OnBack() override;
    void OnClosed() override;
    void KeepPlaced() override;
    void Update() override;
    void OnShapeChanged(EShape shape) override;
    float ContentWidth() const override;

private:
    void Open(std::string_view saveName, std::string_view titleKey, std::string_view confirmKey);
    void HandleTyped(const std::u16string& typed);
    void FocusField();
    void FitAboveKeyboard();
    float KeyboardCovers() const;
    void PaintField();
    void ArrangeImport();
    void ArrangeForRoom();

    engine::Ref<engine::Label> title;
    engine::Ref<FocusRetainingInputField> field;
    engine::Ref<ThemedGraphic> fieldOutline;
    engine::Ref<engine::Label> refusal;
    engine::Ref<engine::Label> confirmLabel;
    engine::Ref<engine::Object> buttonsRow;
    engine::Ref<engine::Object> importArea;
    engine::Ref<engine::Object> importButton;
    bool creating = false;
    // In the row of buttons, where a keyboard leaves no room below them.
    bool importInRow = false;
    float stackedHeight = -1;
    bool fieldHovered = false;
    bool paintedFocused = false;
    std::int64_t closedAtFrame = -1;
};

} // namespace qeld
