#pragma once

#include "docs/research/unlock_state.h"
#include "engine/canvas/node.h"

namespace qeld::engine {
class Label;
}

namespace qeld {

class ColoredButton;
struct ColorTheme;
struct UnlockSO;

// The widgets of one research box: a dark card with an icon or a piece of code, in a frame whose colour
// says whether it can be bought. With several levels the frame fills from below, and a count shows them.
class UnlockBoxLook {
public:
    struct Progress {
        UnlockState state = UnlockState::None;
        int level = 0;
        bool unlockable = false;

        bool operator==(const Progress&) const = default;
    };

    // Builds them below `box`, whose object becomes the button.
    UnlockBoxLook(engine::Node box, const UnlockSO& research);

    void Paint(const ColorTheme& theme, const Progress& progress);
    void PaintFrame(const ColorTheme& theme, UnlockState state, bool affordable);

private:
    void AddLevelBar(engine::Node box);
    void AddSubject(engine::Node area);
    void AddLevelCount(engine::Node box);

    const UnlockSO& research;
    ColoredButton* button = nullptr;
    // One of these two.
    engine::Image* image = nullptr;
    engine::Label* codeText = nullptr;
    // Null unless it yields an item.
    engine::Image* gainImage = nullptr;
    // Null unless it has several levels.
    engine::RectTransform* semiUnlockedRing = nullptr;
    engine::Image* multiUnlockedPanel = nullptr;
    engine::Label* multiUnlockText = nullptr;
    engine::Object* tooHighBadge = nullptr;
};

} // namespace qeld
