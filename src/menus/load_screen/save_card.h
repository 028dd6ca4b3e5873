#pragma once

#include "engine/base/event.h"
#include "engine/canvas/widget.h"
#include "ui/theme/port_palette.h"

#include <string>

namespace qeld {

namespace engine {
class CanvasGroup;
class Label;
class Node;
} // namespace engine

class ColoredButton;
class SimpleButton;
class ThemedGraphic;

// One slot on the slot screen: its name, a "current" tag, its research, hat and code-file counts and when it
// was saved, with dots that open its actions. It only shows what it is given and tells of presses.
class SaveCard : public engine::Widget {
public:
    // The counts are rich text; an empty tag or time hides that part.
    struct Content {
        std::string Name;
        std::u16string Tag;
        std::u16string Unlocks;
        std::u16string Hats;
        std::u16string CodeFiles;
        std::u16string Saved;
    };

    static SaveCard& AddTo(engine::Node node);

    engine::Event<SaveCard&> onPressed;
    engine::Event<SaveCard&> onDotsPressed;

    const std::string& SaveName() const { return saveName; }

    void Bind(const Content& content);
    void SetChosen(bool value);
    bool Pressable() const;
    void SetPressable(bool value);

private:
    void OnCreated() override;
    void OnDisable() override;
    void ShowDots();

    std::string saveName;
    PortColor borderColor = PortColor::Card;
    PortColor chosenColor = PortColor::Accent;
    bool chosen = false;
    bool hovered = false;

    engine::Ref<SimpleButton> button;
    engine::Ref<ThemedGraphic> borderPaint;
    engine::Ref<engine::Label> name;
    engine::Ref<engine::Object> tag;
    engine::Ref<engine::Label> tagLabel;
    engine::Ref<engine::Label> unlocks;
    engine::Ref<engine::Label> hats;
    engine::Ref<engine::Label> codeFiles;
    engine::Ref<engine::Object> savedRow;
    engine::Ref<engine::Label> saved;
    engine::Ref<engine::CanvasGroup> dotsGroup;
};

} // namespace qeld
