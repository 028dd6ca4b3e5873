/*
 * Moves through a JSON document by views, each a pointer into the shared tree with the path that
 * led there. A step to a key or an index makes a new view, which shares ownership of the document,
 * and a failed read names the source and that path. The FromJson overloads do the conversions: the
 * basic ones check the kind held, and those for colours, gradients and curves build on them.
 */
#include "engine/base/files/json_view.h"

#include <fmt/format.h>

namespace qeld::engine {
namespace {

// Stands for every missing child, so that a view's pointer is never null and a missing key reads
// like a JSON null.
const Json NOTHING;

template <class T>
bool Holds(const Json& json) {
    return std::holds_alternative<T>(json.value);
}

template <class T>
const T& Expect(const JsonView& view, std::string_view kind) {
    if (!Holds<T>(view.Value()))
        view.Fail(view.Exists() ? fmt::format("must be {}", kind) : "is missing");
    return std::get<T>(view.Value().value);
}

template <class Key>
void RequireRisingTimes(const JsonView& view, const std::vector<Key>& keys) {
    // Equal times pass: 0, 0.5, 0.5, 1 is in order, while 0, 1, 0.5 is not.
    if (!std::ranges::is_sorted(keys, {}, &Key::time))
        view.Fail("must have its keys in order of time");
}

} // namespace

// The pointer leads into the shared document, not into this view, so copies and child views stay
// valid when this one is gone.
JsonView::JsonView(Json root, std::string source)
    : document(std::make_shared<Document>(Document{std::move(root), std::move(source)})),
      json(&document->root) {}

JsonView::JsonView(const JsonView& parent, const Json* child, std::string_view step)
    : document(parent.document), json(child ? child : &NOTHING), path(parent.path) {
    // A key is joined by a dot unless it comes first, and an index is not: items, [3] and name
    // give items[3].name.
    if (!path.empty() && !step.starts_with('['))
        path += '.';
    path += step;
}

JsonView JsonView::Parse(std::string_view text, std::string source) {
    Json root = Json::Parse(text, source);
    return {std::move(root), std::move(source)};
}

JsonView JsonView::LoadAsset(std::string_view path) {
    return {Json::LoadAsset(path), std::string(path)};
}

bool JsonView::Exists() const {
    return !Holds<std::monostate>(*json);
}

bool JsonView::IsBool() const {
    return Holds<bool>(*json);
}

bool JsonView::IsNumber() const {
    return Holds<double>(*json) || Holds<std::int64_t>(*json);
}

bool JsonView::IsString() const {
    return Holds<std::string>(*json);
}

bool JsonView::IsArray() const {
    return Holds<Json::Array>(*json);
}

bool JsonView::IsObject() const {
    return Holds<Json::Object>(*json);
}

// A step from an empty place gives another empty one, so a chain through a missing key fails at
// the read, which names the whole path, as in "a.b is missing".
JsonView JsonView::operator[](std::string_view key) const {
    if (Exists())
        Expect<Json::Object>(*this, "an object");
    return {*this, json->Find(key), key};
}

std::vector<JsonView> JsonView::Items() const {
    std::vector<JsonView> items;
    if (Exists()) {
        for (const Json& item : Expect<Json::Array>(*this, "a list"))
            items.push_back({*this, &item, fmt::format("[{}]", items.size())});
    }
    return items;
}

std::vector<std::pair<std::string, JsonView>> JsonView::Members() const {
    std::vector<std::pair<std::string, JsonView>> members;
    if (Exists()) {
        for (const auto& [key, member] : Expect<Json::Object>(*this, "an object"))
            members.emplace_back(key, JsonView(*this, &member, key));
    }
    return members;
}

void JsonView::Fail(std::string_view problem) const {
    throw JsonError(
        fmt::format("{}: {} {}", document->source, path.empty() ? "the top level" : path, problem));
}

size_t JsonView::IndexIn(std::initializer_list<std::string_view> names) const {
    const auto found = std::ranges::find(names, As<std::string>());
    if (found == names.end())
        Fail(fmt::format("must be one of: {}", fmt::join(names, ", ")));
    return found - names.begin();
}

void FromJson(const JsonView& view, bool& flag) {
    flag = Expect<bool>(view, "true or false");
}

void FromJson(const JsonView& view, int& number) {
    const auto wide = view.As<std::int64_t>();
    // A number such as 3000000000 fails here instead of wrapping around.
    if (!std::in_range<int>(wide))
        view.Fail("is out of range");
    number = static_cast<int>(wide);
}

void FromJson(const JsonView& view, std::int64_t& number) {
    // Takes a double without a fraction too: 2.0 gives 2, while 2.5 and NaN fall through to Expect
    // and fail.
    const double* real = std::get_if<double>(&view.Value().value);
    number = real && *real == std::trunc(*real) ? SaturatingCast<std::int64_t>(*real)
                                                : Expect<std::int64_t>(view, "a whole number");
}

void FromJson(const JsonView& view, float& number) {
    number = static_cast<float>(view.As<double>());
}

void FromJson(const JsonView& view, double& number) {
    // A number written without a point is held as an integer, so both kinds count.
    const auto* whole = std::get_if<std::int64_t>(&view.Value().value);
    number = whole ? static_cast<double>(*whole) : Expect<double>(view, "a number");
}

void FromJson(const JsonView& view, std::string& text) {
    text = Expect<std::string>(view, "a text");
}

void FromJson(const JsonView& view, Color& color) {
    const std::optional<Color> parsed = Color::Parse(view.As<std::string>());
    if (!parsed)
        view.Fail("must be a colour such as \"#RRGGBB\"");
    color = *parsed;
}

void FromJson(const JsonView& view, Gradient& gradient) {
    gradient.keys.clear();
    for (const JsonView& key : view.Items()) {
        const std::vector<JsonView> fields = key.Items();
        if (fields.size() != 2)
            key.Fail("must be a time and a colour");
        gradient.keys.push_back({fields[0].As<float>(), fields[1].As<Color>()});
    }
    RequireRisingTimes(view, gradient.keys);
}

void FromJson(const JsonView& view, Curve& curve) {
    curve = {};
    // The position in the list becomes the enumerator, so the names must stand in the order of
    // Curve::Wrap. The object form requires "wrap"; a plain list keeps the default.
    if (view.IsObject())
        curve.wrap = view["wrap"].AsEnum<Curve::Wrap>({"clamp", "loop", "pingPong"});
    for (const JsonView& key : (view.IsObject() ? view["keys"] : view).Items()) {
        auto numbers = key.As<std::vector<float>>();
        if (numbers.size() != 2 && numbers.size() != 4)
            key.Fail("must be a time and a value, with both tangents or none");
        // Absent tangents become zero: [1, 5] turns into 1, 5, 0, 0.
        numbers.resize(4);
        curve.keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    RequireRisingTimes(view, curve.keys);
}

} // namespace qeld::engine
