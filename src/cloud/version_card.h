#pragma once

#include "engine/base/event.h"
#include "engine/canvas/widget.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qeld {

namespace engine {
class Image;
class Label;
class Node;
} // namespace engine

class SimpleButton;
class ThemedGraphic;

// One version of the game's saves on the cloud screens: this device's saves on the cloud save view, each
// competing version on the conflict screen, and the version about to be kept on its confirmation. It shows
// a title with an optional tag, the device and the time it was saved, and a few of its slots, or a line
// that says it cannot be read. It shows what it is given and tells of presses; the screens choose.
//
// Names come from other devices, so they are shown as they stand and never read as markup.
class VersionCard : public engine::Widget {
public:
    static constexpr float MIN_WIDTH = 340;
    static constexpr float MAX_WIDTH = 445;
    static constexpr size_t ROW_SLOTS = 3;

    struct Row {
        std::u16string Name;
        std::u16string Unlocks; // rich text
        std::u16string Hats;    // rich text
        std::u16string Tag;

        static Row Of(std::u16string name, int unlocks, int hats, std::u16string tag = {});
        // A count in bold, in the text colour of the current theme.
        static std::u16string Number(int number);
    };

    // An empty text hides its part.
    struct Content {
        std::u16string Title;
        std::u16string Tag;
        std::u16string Device;
        std::u16string Saved;
        std::u16string SavesHeading;
        std::vector<Row> Rows;
        std::u16string More;
        std::u16string Unreadable;
    };

    static VersionCard& AddTo(engine::Node node);

    engine::Event<VersionCard&> onPressed;

    void Bind(const Content& content);
    size_t RowCount() const { return ROW_SLOTS; }
    bool Pressable() const;
    void SetPressable(bool value);
    bool ShowsCheck() const { return showsCheck; }
    void SetShowsCheck(bool value);
    void SetChosen(bool value);
    bool Chosen() const { return chosen; }

    // What is shown, for tests and for the confirmation that repeats a card.
    const Content& Shown() const { return shown; }

private:
    struct RowSlot {
        engine::Ref<engine::Object> object;
        engine::Ref<engine::Label> name;
        engine::Ref<engine::Label> unlocks;
        engine::Ref<engine::Label> hats;
        engine::Ref<engine::Object> tag;
        engine::Ref<engine::Label> tagLabel;
        engine::Ref<engine::Object> separator;
    };

    void OnCreated() override;
    void ApplyLook();
    RowSlot AddRowSlot(engine::Node saves, size_t index);

    Content shown;
    bool chosen = false;
    bool showsCheck = true;

    engine::Ref<SimpleButton> button;
    engine::Ref<ThemedGraphic> border;
    engine::Ref<ThemedGraphic> header;
    engine::Ref<ThemedGraphic> titlePaint;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Object> tag;
    engine::Ref<ThemedGraphic> tagFace;
    engine::Ref<ThemedGraphic> tagPaint;
    engine::Ref<engine::Label> tagLabel;
    engine::Ref<engine::Object> check;
    engine::Ref<engine::Object> deviceLine;
    engine::Ref<engine::Label> device;
    engine::Ref<engine::Object> savedLine;
    engine::Ref<engine::Label> saved;
    engine::Ref<engine::Object> savesGroup;
    engine::Ref<engine::Label> heading;
    std::array<RowSlot, ROW_SLOTS> rows;
    engine::Ref<engine::Label> more;
    engine::Ref<engine::Label> unreadable;
};

} // namespace qeld
