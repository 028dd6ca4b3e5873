#pragma once

#include "menus/document_picker/document_listing.h"
#include "platform/native_files.h"
#include "ui/panels/full_screen_panel.h"

#include <optional>
#include <variant>
#include <vector>

namespace qeld {

namespace engine {
class Label;
class ScrollView;
} // namespace engine

class CodeInputField;
class ColoredButton;
class SimpleButton;

// The document picker of the device that the host plays, drawn with the game's widgets: folders, then files
// with their size and date, files of another kind greyed. Back goes up a folder, and at the folder it started
// in cancels. A phone's picker chooses files only; a PC's can also choose a folder. Its save mode offers the
// file's name and never overwrites: a taken name gets a number.
//
// Every request is answered exactly once, however the picker closes, also when it is destroyed.
class DocumentPicker : public FullScreenPanel, public INativeFiles {
public:
    struct Place {
        bool picksFolders = false;
        // It never goes above the root.
        engine::Path root;
        engine::Path home;
    };

    explicit DocumentPicker(Place place);

    bool PicksFolders() const override { return place.picksFolders; }
    void Pick(const FileKind& kind, bool folders, Picked done) override;
    void Export(const engine::Path& path, const FileKind& kind, Exported done) override;

    const engine::Path& Folder() const { return folder; }

protected:
    void OnCreated() override;
    void OnDestroy() override;
    void OnBack() override;
    void OnClosed() override;

private:
    void StartIn(std::string_view titleKey);
    void ShowFolder(engine::Path shown);
    void AddRow(const DocumentListing::Entry& entry);
    void Choose(const engine::Path& path);
    void SaveHere();
    // Closes first; the caller hears of it once.
    void Answer(std::optional<engine::Path> picked, ExportOutcome exported = {});
    using Pending = std::variant<std::monostate, Picked, Exported>;
    static void Deliver(Pending& answer, std::optional<engine::Path> picked, ExportOutcome exported = {});

    Place place;
    std::string extension;
    bool folders = false;
    engine::Path start;
    engine::Path folder;
    engine::Path lastFolder;
    // What the open request waits for.
    Pending pending;
    engine::Path exported;

    engine::Ref<ColoredButton> upButton;
    engine::Ref<engine::Label> path;
    engine::Ref<engine::ScrollView> list;
    engine::Ref<engine::RectTransform> rows;
    engine::Ref<engine::Object> emptyLine;
    engine::Ref<engine::Object> saveRow;
    engine::Ref<CodeInputField> nameField;
    engine::Ref<SimpleButton> useFolder;
    engine::Ref<SimpleButton> saveButton;
    std::vector<engine::Ref<engine::Object>> shownRows;
};

} // namespace qeld
