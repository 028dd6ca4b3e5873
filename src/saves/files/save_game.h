#pragma once

#include "core/item_block.h"
#include "engine/base/math/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

// What is kept for one window, by the window's name.
template <class Value>
struct Pair {
    std::string key;
    Value value{};

    bool operator==(const Pair&) const = default;
};

// How the player last saw the farm, and on what size of screen: a restart on the same screen comes back to
// it.
struct SavedView {
    float zoom = 1;
    // The farm's marker from the centre of the view, in the units of the windows' container.
    engine::Vec2 farmOffset{0};
    // In pixels.
    engine::Vec2 screenSize{0};
    // Pixels per unit of the windows' canvas, which tells a tablet from a PC of the same size of screen; 0 in
    // a record that did not keep it.
    float canvasScale = 0;

    bool operator==(const SavedView&) const = default;
};

// How a window stood before the last turn of the screen, or after the turn's placement: relative to the farm,
// or to the window that it hung under, by name, empty for none.
struct SavedStand {
    engine::Vec2 fromFarm{0};
    engine::Vec2 playerSetSize{0};
    float heightCap = 0;
    bool minimized = false;
    float headerWidth = 0;
    std::string dockedUnder;

    bool operator==(const SavedStand&) const = default;
};

// How one window came through the last turn, and what the turn's placement noted of it: where its chain was
// drawn before the turn brought it to the front, -1 for none, whether it lay under a window by the player's
// choice or by a turn's, where its chain was drawn before the turn, -1 where not known, whether the turn put
// it back as the player left it, and whether the player saw it before the turn only under a view moved since
// the turn before laid it out.
struct SavedTurnedWindow {
    std::string name;
    SavedStand before;
    SavedStand after;
    int drawnBefore = -1;
    bool keptUnder = false;
    bool underAsKept = false;
    bool beforeByATurn = false;
    bool afterByATurn = false;
    bool outOfSightBefore = false;
    bool outOfSightAfter = false;
    int stackedBefore = -1;
    bool afterPutBack = false;
    bool beforeUnderAMovedView = false;

    bool operator==(const SavedTurnedWindow&) const = default;
};

struct SavedTurnView {
    float zoom = 1;
    engine::Vec2 farmOffset{0};

    bool operator==(const SavedTurnView&) const = default;
};

// The last turn of the screen, as a turn back needs it: the view kept through it, on the screen that the
// game was left on, and how each window stood before it and after its placement.
struct SavedTurn {
    engine::Vec2 screenSize{0};
    engine::Vec2 farmOffset{0};
    float pixelsPerUnitPerSide = 0;
    // The view that the turn left, until the player moved it.
    std::optional<SavedTurnView> turned;
    // The screen that the windows stood on before the turn, and the view there where a turn had left it.
    engine::Vec2 turnedFrom{0};
    std::optional<SavedTurnView> viewTurnedFrom;
    std::vector<SavedTurnedWindow> windows;

    bool operator==(const SavedTurn&) const = default;
};

// The record in a slot's "save.json". The code lies beside it, one file per window.
struct SaveGame {
    static constexpr int CURRENT_VERSION = 3;

    std::vector<SerializableItem> items;
    // Each with the window that it is docked onto.
    std::vector<Pair<std::string>> dockedFiles;
    std::vector<std::string> minimizedFiles;
    // Relative to the farm.
    std::vector<Pair<engine::Vec2>> openFilePositions;
    std::vector<Pair<float>> openFileScrollPositions;
    // In the order in which the windows were opened, which a load gives back.
    std::vector<Pair<engine::Vec2>> openFileSizes;
    std::vector<Pair<std::string>> openDocPages;
    std::vector<std::string> unlocks;
    std::string tutorial;
    std::string lastPlayed;
    int version = 0;
    // These nine are absent in a record of an older game, and written only when there is something in them.
    std::optional<SavedView> view;
    // The width of each window's header as it shows folded, which a placement may have made narrower than the
    // window. An older record has it only for the minimised ones.
    std::vector<Pair<float>> minimizedWidths;
    // The least height of each window whose layout raised it above what such a window has.
    std::vector<Pair<float>> minimumHeights;
    // The minimised windows that the game folded as they opened, for want of room, and that take a place of
    // their own as the player unfolds them.
    std::vector<std::string> foldedForRoom;
    // The minimised pages that the player folded as they lay fullscreen before they had a place as windows,
    // and that take a place of their own as the player unfolds them.
    std::vector<std::string> unfoldsAnew;
    // The minimised windows that the player folded, which move clear of the title bars laid in their room
    // since, or stay folded, as they are unfolded.
    std::vector<std::string> foldedByPlayer;
    // How far each code window that was scrolled sideways was, as the code field's anchored x.
    std::vector<Pair<float>> openFileSideScrollPositions;
    // The windows that the player has moved, sized, folded or sent fullscreen since the game last placed
    // them, which a farm that grows under them leaves where they stand. Any other window the game placed.
    std::vector<std::string> placedByPlayer;
    // Where the game was left on a phone or tablet that had turned.
    std::optional<SavedTurn> turn;

    // None for a text that holds no farm: an empty one, as a new slot has, or "{}". Throws engine::JsonError
    // for one that is no JSON or has a value of the wrong type. Unknown keys are ignored.
    static std::optional<SaveGame> Parse(std::string_view json);
    // The record as it stands, also when it holds no farm. Throws engine::JsonError, also for an empty text.
    static SaveGame Read(std::string_view json);
    std::string ToJson() const;

    bool operator==(const SaveGame&) const = default;
};

// The windows' part of a record, back to front, but the sizes, which list the windows in the order in which
// they were opened. A save takes it from the game apart from the rest, because
// it stays as it is from one save to the next until a window changes.
struct WindowLists {
    std::vector<Pair<std::string>> dockedFiles;
    std::vector<std::string> minimizedFiles;
    std::vector<Pair<engine::Vec2>> openFilePositions;
    std::vector<Pair<float>> openFileScrollPositions;
    std::vector<Pair<engine::Vec2>> openFileSizes;
    std::vector<Pair<std::string>> openDocPages;
    std::vector<Pair<float>> minimizedWidths;
    std::vector<Pair<float>> minimumHeights;
    std::vector<std::string> foldedForRoom;
    std::vector<std::string> unfoldsAnew;
    std::vector<std::string> foldedByPlayer;
    std::vector<Pair<float>> openFileSideScrollPositions;
    std::vector<std::string> placedByPlayer;

    void CopyInto(SaveGame& save) const;

    bool operator==(const WindowLists&) const = default;
};

// The record in "Title.json": the news windows of a PC's title screen, as the player left them.
struct TitleSave {
    std::vector<Pair<std::string>> dockedFiles;
    std::vector<std::string> minimizedFiles;
    // The anchored positions of the frames.
    std::vector<Pair<engine::Vec2>> openFilePositions;
    // Always empty: news windows keep no scroll place.
    std::vector<Pair<float>> openFileScrollPositions;
    std::vector<Pair<engine::Vec2>> openFileSizes;
    // Window name and the news page it shows.
    std::vector<Pair<std::string>> openTitlePages;
    std::vector<std::string> windowHistory;

    // Throws engine::JsonError for what is no JSON object or has a value of the wrong type; a missing list
    // counts as empty.
    static TitleSave Parse(std::string_view json);
    std::string ToJson() const;

    bool operator==(const TitleSave&) const = default;
};

} // namespace qeld
