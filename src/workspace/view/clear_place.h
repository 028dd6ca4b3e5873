// Where a window may stand without hiding what the player needs to see.
//
// A window never covers what it keeps in sight: the other windows' title bars, which hold their run buttons,
// and the drone. Of the places that leave those free it takes the one that covers least of what it would
// rather leave free (the other windows' bodies, the farm), and of those the nearest to where it was wanted.
// Rectangles are in the units of the windows' container, y upward.
#pragma once

#include "engine/base/math/math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qeld {

struct Spared {
    engine::Rect rect;
    // What a unit of its area costs when covered.
    float weight = 1;
};

struct Sights {
    // Never covered.
    std::vector<engine::Rect> kept;
    // Of each pair, one is never covered: the grabs at the two ends of a title bar, either of which leaves
    // the player a finger's hold of it.
    std::vector<std::pair<engine::Rect, engine::Rect>> keptEither;
    // Covered as little as possible.
    std::vector<Spared> spared;
    // How far from them a place beside them stands.
    float gap = 8;
    // Kept sights that give places beside them however many others lie nearer: the bars, beside which the
    // only free strip of a crowded screen may lie.
    std::vector<engine::Rect> besideAlways;
};

// None when every place in the room covers something kept, even at the smallest size. A rectangle shrinks,
// as the resize grip would and never below `minSize`, only where no place holds it whole. For a window that
// grows down from its top as tall as `tallest`, the places with the most room below them come first, down to
// the room's bottom or the first kept sight. Where the nearest obstacles leave no place, a row above or below
// any kept sight, however far, may.
std::optional<engine::Rect> ClearPlace(const engine::Rect& room, const engine::Rect& wanted,
                                       engine::Vec2 minSize, const Sights& sights, float tallest = 0);

// The clear places found so far, by all that finding one depends on. A placement that tries the windows in
// one order after another, as a turn of a crowded screen does, seeks the same place again and again, and each
// search weighs every place beside every sight.
class ClearPlacesFound {
public:
    ClearPlacesFound();
    ~ClearPlacesFound();
    ClearPlacesFound(const ClearPlacesFound&) = delete;
    ClearPlacesFound& operator=(const ClearPlacesFound&) = delete;

    // As `ClearPlace`.
    std::optional<engine::Rect> Find(const engine::Rect& room, const engine::Rect& wanted,
                                     engine::Vec2 minSize, const Sights& sights, float tallest = 0);

    // What a search fills anew as it goes.
    struct Buffers;

private:
    struct Hash {
        size_t operator()(const std::vector<uint32_t>& key) const;
    };
    std::unordered_map<std::vector<uint32_t>, std::optional<engine::Rect>, Hash> found;
    // The key of the search at hand, and what it fills, whose room every search reuses.
    std::vector<uint32_t> key;
    std::unique_ptr<Buffers> buffers;
};

// How much of the spared sights the rectangle covers, as an area by their weights.
float SparedCover(const engine::Rect& rect, const Sights& sights);
bool CoversKept(const engine::Rect& rect, const Sights& sights);

// Every place where the rectangle lies beside one of the nearest obstacles, or of `always`, across and beside
// another, or the same, up or down; or where it wanted to be along either axis. Of `rows`, only the rows just
// above and below each, at each of those places across.
std::vector<engine::Rect> PlacesBeside(std::span<const engine::Rect> obstacles, const engine::Rect& rect,
                                       float gap, std::span<const engine::Rect> always = {},
                                       std::span<const engine::Rect> rows = {});

} // namespace qeld
