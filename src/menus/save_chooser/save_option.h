#pragma once

#include "engine/canvas/widget.h"

#include <string>

namespace qeld {

class CodeInputField;
class SaveChooser;

namespace engine {
class Label;
class Node;
} // namespace engine

// One save of the PC's save chooser: its name, which turns into a field while the player renames it, and the
// buttons that load, rename and delete it.
class SaveOption : public engine::Widget {
public:
    // A new row at the end of `list`.
    static SaveOption& Create(engine::Node list, const std::string& fileName, SaveChooser& chooser);

    SaveOption(engine::Label& nameText, CodeInputField& nameEditInput);

    void Setup(const std::string& saveName, SaveChooser& owner);
    const std::string& FileName() const { return fileName; }
    bool IsEditing() const;

    void Load();
    void Delete();
    // Shows the name in a field with the keyboard's focus.
    void Edit();
    // Renames the save to the field's text; a refused name leaves the old one.
    void EditFinished();

private:
    void NameChanged();

    engine::Ref<engine::Label> nameText;
    engine::Ref<CodeInputField> nameEditInput;
    std::string fileName;
    SaveChooser* saveChooser = nullptr;
};

} // namespace qeld
