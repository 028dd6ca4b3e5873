/*
 * Turns the records of a slot and of the title screen into JSON text and back. Most keys stand
 * once, in a ForEach function that hands key and field to a visitor; writing and reading pass
 * different visitors, so the two cannot drift apart. `Encode` overloads build the nested values on
 * the way out, and `FromJson` overloads fill them on the way in. The later parts of `SaveGame`,
 * from `view` on, are outside that table and need a line each in `ReadRecord` and `ToJson`.
 */
#include "saves/files/save_game.h"

#include "engine/base/files/json_view.h"

namespace qeld {

using engine::Json;
using engine::JsonView;

namespace {

// The keys after "items", in the order in which they are written.
void ForEachField(auto& save, auto visit) {
    // `save` is const when `ToJson` calls and mutable when `ReadRecord` does, hence `auto&`. What
    // is listed here is written even when it is empty.
    visit("dockedFiles", save.dockedFiles);
    visit("minimizedFiles", save.minimizedFiles);
    visit("openFilePositions", save.openFilePositions);
    visit("openFileScrollPositions", save.openFileScrollPositions);
    visit("openFileSizes", save.openFileSizes);
    visit("openDocPages", save.openDocPages);
    visit("unlocks", save.unlocks);
    visit("tutorial", save.tutorial);
    visit("lastPlayed", save.lastPlayed);
    visit("version", save.version);
}

// Takes strings, numbers and whatever else converts to Json by itself; other types need an
// overload of their own.
template <std::convertible_to<Json> Value>
Json Encode(const Value& value) {
    return value;
}

Json Encode(engine::Vec2 vector) {
    return Json::Object{{"x", vector.x}, {"y", vector.y}};
}

Json Encode(const SavedView& view) {
    return Json::Object{{"zoom", view.zoom},
                        {"farmOffset", Encode(view.farmOffset)},
                        {"screenSize", Encode(view.screenSize)},
                        {"canvasScale", view.canvasScale}};
}

// Declared ahead because the overload for turn records encodes `SavedTurn::windows` above the
// definition. Argument-dependent lookup would not find it later, as it does not look into an
// unnamed namespace.
template <class Entry>
Json Encode(const std::vector<Entry>& list);

// Drops const before comparing, so that one field list serves a const record being written and a
// mutable one being read.
template <class Record, class Of>
concept Is = std::same_as<std::remove_const_t<Record>, Of>;

// What a save keeps of the last turn of the screen, each field with its key, for writing and reading alike.
void ForEachTurnField(Is<SavedStand> auto& stand, auto visit) {
    visit("fromFarm", stand.fromFarm);
    visit("playerSetSize", stand.playerSetSize);
    visit("heightCap", stand.heightCap);
    visit("minimized", stand.minimized);
    visit("headerWidth", stand.headerWidth);
    visit("dockedUnder", stand.dockedUnder);
}

void ForEachTurnField(Is<SavedTurnedWindow> auto& window, auto visit) {
    visit("name", window.name);
    // A stand is a turn record itself, so `before` and `after` become nested objects with the keys
    // of the list above.
    visit("before", window.before);
    visit("after", window.after);
    visit("drawnBefore", window.drawnBefore);
    visit("keptUnder", window.keptUnder);
    visit("underAsKept", window.underAsKept);
    visit("beforeByATurn", window.beforeByATurn);
    visit("afterByATurn", window.afterByATurn);
    visit("outOfSightBefore", window.outOfSightBefore);
    visit("outOfSightAfter", window.outOfSightAfter);
    visit("stackedBefore", window.stackedBefore);
    visit("afterPutBack", window.afterPutBack);
    visit("beforeUnderAMovedView", window.beforeUnderAMovedView);
}

void ForEachTurnField(Is<SavedTurnView> auto& view, auto visit) {
    visit("zoom", view.zoom);
    visit("farmOffset", view.farmOffset);
}

void ForEachTurnField(Is<SavedTurn> auto& turn, auto visit) {
    visit("screenSize", turn.screenSize);
    visit("farmOffset", turn.farmOffset);
    visit("pixelsPerUnitPerSide", turn.pixelsPerUnitPerSide);
    visit("turned", turn.turned);
    visit("turnedFrom", turn.turnedFrom);
    visit("viewTurnedFrom", turn.viewTurnedFrom);
    visit("windows", turn.windows);
}

template <class Value>
constexpr bool IS_OPTIONAL = false;
template <class Value>
constexpr bool IS_OPTIONAL<std::optional<Value>> = true;

// A further record type needs its name here and a `ForEachTurnField` of its own; `Encode` and
// `FromJson` then cover it.
template <class Record>
concept TurnRecord = Is<Record, SavedStand> || Is<Record, SavedTurnedWindow> || Is<Record, SavedTurnView> ||
                     Is<Record, SavedTurn>;

// An optional field that holds nothing is left out.
Json Encode(const TurnRecord auto& record) {
    Json encoded = Json::Object{};
    ForEachTurnField(record, [&](std::string_view key, const auto& field) {
        // Decided at compile time, since `*field` would not compile for a float or a bool. A
        // `turned` without a value thus leaves no "turned" key, while an empty `windows` is still
        // written as an empty list.
        if constexpr (IS_OPTIONAL<std::remove_cvref_t<decltype(field)>>) {
            if (field)
                encoded.Set(key, Encode(*field));
        } else {
            encoded.Set(key, Encode(field));
        }
    });
    return encoded;
}

Json Encode(const SerializableItem& item) {
    return Json::Object{{"name", item.name}, {"nr", item.nr}};
}

template <class Value>
Json Encode(const Pair<Value>& pair) {
    return Json::Object{{"key", pair.key}, {"value", Encode(pair.value)}};
}

// An overload for a new element type of this namespace has to stand above this body, or the call
// in the loop does not find it.
template <class Entry>
Json Encode(const std::vector<Entry>& list) {
    Json::Array entries;
    for (const Entry& entry : list)
        entries.push_back(Encode(entry));
    return entries;
}

// Looks for signs of a farm in the fields as read. Items and unlocks are not asked for here,
// because `Parse` goes by whether their keys exist.
bool IsCurrentSaveGame(const SaveGame& save) {
    return save.version > 0 || !save.dockedFiles.empty() || !save.minimizedFiles.empty() ||
           !save.openFilePositions.empty() || !save.openFileScrollPositions.empty() ||
           !save.openFileSizes.empty() || !save.openDocPages.empty();
}

void ForEachTitleField(auto& save, auto visit) {
    visit("dockedFiles", save.dockedFiles);
    visit("minimizedFiles", save.minimizedFiles);
    visit("openFilePositions", save.openFilePositions);
    visit("openFileScrollPositions", save.openFileScrollPositions);
    visit("openFileSizes", save.openFileSizes);
    visit("openTitlePages", save.openTitlePages);
    visit("windowHistory", save.windowHistory);
}

} // namespace

// The `FromJson` functions stand outside the unnamed namespace so that argument-dependent lookup
// can find them for these types from within `JsonView::Read`; nothing here calls them by name.
template <class Value>
static void FromJson(const JsonView& view, Pair<Value>& pair) {
    view.Read("key", pair.key);
    view.Read("value", pair.value);
}

static void FromJson(const JsonView& json, SavedView& view) {
    // These keys are spelled a second time in `Encode` for `SavedView`; change both together.
    json.Read("zoom", view.zoom);
    json.Read("farmOffset", view.farmOffset);
    json.Read("screenSize", view.screenSize);
    json.Read("canvasScale", view.canvasScale);
}

static void FromJson(const JsonView& json, TurnRecord auto& record) {
    ForEachTurnField(record, [&](std::string_view key, auto& field) { json.Read(key, field); });
}

namespace {

SaveGame ReadRecord(const JsonView& root) {
    if (!root.IsObject())
        root.Fail("must be an object");
    SaveGame save;
    // An item without a name gets an empty one, and one without a number gets 0.
    for (const JsonView& item : root["items"]["serializeList"].Items())
        save.items.push_back({item.Get("name", std::string()), item.Get("nr", 0.0)});
    ForEachField(save, [&](std::string_view key, auto& field) { root.Read(key, field); });
    root.Read("view", save.view);
    root.Read("minimizedWidths", save.minimizedWidths);
    root.Read("minimumHeights", save.minimumHeights);
    root.Read("foldedForRoom", save.foldedForRoom);
    root.Read("unfoldsAnew", save.unfoldsAnew);
    root.Read("foldedByPlayer", save.foldedByPlayer);
    root.Read("openFileSideScrollPositions", save.openFileSideScrollPositions);
    root.Read("placedByPlayer", save.placedByPlayer);
    root.Read("turn", save.turn);
    return save;
}

} // namespace

SaveGame SaveGame::Read(std::string_view json) {
    return ReadRecord(JsonView::Parse(json, "save.json"));
}

std::optional<SaveGame> SaveGame::Parse(std::string_view json) {
    if (json.empty())
        return std::nullopt;
    const JsonView root = JsonView::Parse(json, "save.json");
    SaveGame save = ReadRecord(root);
    // The root is asked because an absent list and an empty one look alike in `save`. "{}" has
    // neither key and gives none, whereas a text with just an empty "unlocks" list counts as a
    // farm.
    if (!IsCurrentSaveGame(save) && !root["unlocks"].Exists() && !root["items"].Exists())
        return std::nullopt;
    return save;
}

std::string SaveGame::ToJson() const {
    Json root = Json::Object{{"items", Json::Object{{"serializeList", Encode(items)}}}};
    ForEachField(*this, [&](std::string_view key, const auto& field) { root.Set(key, Encode(field)); });
    // From here on a key is written only when there is something to keep, unlike those of
    // `ForEachField`.
    if (view)
        root.Set("view", Encode(*view));
    if (!minimizedWidths.empty())
        root.Set("minimizedWidths", Encode(minimizedWidths));
    if (!minimumHeights.empty())
        root.Set("minimumHeights", Encode(minimumHeights));
    if (!foldedForRoom.empty())
        root.Set("foldedForRoom", Encode(foldedForRoom));
    if (!unfoldsAnew.empty())
        root.Set("unfoldsAnew", Encode(unfoldsAnew));
    if (!foldedByPlayer.empty())
        root.Set("foldedByPlayer", Encode(foldedByPlayer));
    if (!openFileSideScrollPositions.empty())
        root.Set("openFileSideScrollPositions", Encode(openFileSideScrollPositions));
    if (!placedByPlayer.empty())
        root.Set("placedByPlayer", Encode(placedByPlayer));
    if (turn)
        root.Set("turn", Encode(*turn));
    return root.ToText();
}

TitleSave TitleSave::Parse(std::string_view json) {
    const JsonView root = JsonView::Parse(json, "Title.json");
    // A text such as "[]" is valid JSON and gets past the parser, but is no record.
    if (!root.IsObject())
        root.Fail("must be an object");
    TitleSave save;
    ForEachTitleField(save, [&](std::string_view key, auto& field) { root.Read(key, field); });
    return save;
}

// Replaces each list whole, so an empty one clears what the save held. Items, unlocks, tutorial,
// stamp, version, view and turn stay as they are. A list added to `WindowLists` needs a line here,
// or the save keeps its old value.
void WindowLists::CopyInto(SaveGame& save) const {
    save.dockedFiles = dockedFiles;
    save.minimizedFiles = minimizedFiles;
    save.openFilePositions = openFilePositions;
    save.openFileScrollPositions = openFileScrollPositions;
    save.openFileSizes = openFileSizes;
    save.openDocPages = openDocPages;
    save.minimizedWidths = minimizedWidths;
    save.minimumHeights = minimumHeights;
    save.foldedForRoom = foldedForRoom;
    save.unfoldsAnew = unfoldsAnew;
    save.foldedByPlayer = foldedByPlayer;
    save.openFileSideScrollPositions = openFileSideScrollPositions;
    save.placedByPlayer = placedByPlayer;
}

// All the lists are written, the empty ones too.
std::string TitleSave::ToJson() const {
    Json root = Json::Object{};
    ForEachTitleField(*this, [&](std::string_view key, const auto& field) { root.Set(key, Encode(field)); });
    return root.ToText();
}

} // namespace qeld
