#pragma once

#include "engine/base/files/json.h"
#include "engine/base/math/color.h"
#include "engine/base/math/curve.h"

#include <initializer_list>
#include <memory>
#include <optional>

namespace qeld::engine {

// A place in a JSON document, which may be empty. Every read is checked, and a mistake throws a JsonError
// that names file and field: "Items.json: [3].priority must be a number".
//
//     const JsonView item = JsonView::LoadAsset("Items.json").Items()[3];
//     item["name"].As<std::string>();        required
//     item.Get("priority", 0);               optional, with a default
//     item.Read("color", record.color);      optional, left alone when absent
//
// Give a type of your own a `void FromJson(const JsonView&, T&)` in its namespace, and all of these read it.
class JsonView {
public:
    JsonView(Json document, std::string source);
    static JsonView Parse(std::string_view text, std::string source = "JSON");
    static JsonView LoadAsset(std::string_view path);

    // False for a missing key and for null.
    bool Exists() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    const Json& Value() const { return *json; }

    // An empty place has no items and no members.
    JsonView operator[](std::string_view key) const;
    std::vector<JsonView> Items() const;
    std::vector<std::pair<std::string, JsonView>> Members() const;

    template <class T>
    T As() const {
        T result{};
        FromJson(*this, result);
        return result;
    }

    template <class T>
    void Read(std::string_view key, T& target) const {
        if (const JsonView member = (*this)[key]; member.Exists())
            FromJson(member, target);
    }

    template <class T>
    T Get(std::string_view key, T fallback) const {
        Read(key, fallback);
        return fallback;
    }

    // The enumerator at the position of this text in `names`.
    template <class Enum>
    Enum AsEnum(std::initializer_list<std::string_view> names) const {
        return static_cast<Enum>(IndexIn(names));
    }

    [[noreturn]] void Fail(std::string_view problem) const;

private:
    JsonView(const JsonView& parent, const Json* child, std::string_view step);
    size_t IndexIn(std::initializer_list<std::string_view> names) const;

    struct Document {
        Json root;
        std::string source;
    };
    std::shared_ptr<const Document> document;
    const Json* json = nullptr;
    std::string path;
};

void FromJson(const JsonView& view, bool& flag);
void FromJson(const JsonView& view, int& number);
void FromJson(const JsonView& view, std::int64_t& number);
void FromJson(const JsonView& view, float& number);
void FromJson(const JsonView& view, double& number);
void FromJson(const JsonView& view, std::string& text);
// "#RRGGBB" or "#RRGGBBAA".
void FromJson(const JsonView& view, Color& color);
// [[time, "#RRGGBB"], ...]
void FromJson(const JsonView& view, Gradient& gradient);
// [[time, value], [time, value, inTangent, outTangent], ...], or {"wrap": "loop", "keys": [...]}.
void FromJson(const JsonView& view, Curve& curve);

// [x, y, ...], or {"x": ..., "y": ...} in which an absent component is left alone.
template <glm::length_t N, class T>
void FromJson(const JsonView& view, glm::vec<N, T>& vector) {
    if (view.IsObject()) {
        for (int i = 0; i < N; ++i)
            view.Read(std::string_view("xyzw").substr(i, 1), vector[i]);
        return;
    }
    const std::vector<JsonView> items = view.Items();
    if (items.size() != N)
        view.Fail("must hold " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i)
        FromJson(items[i], vector[i]);
}

template <class T>
void FromJson(const JsonView& view, std::vector<T>& list) {
    list.clear();
    for (const JsonView& item : view.Items())
        list.push_back(item.As<T>());
}

template <class T>
void FromJson(const JsonView& view, std::optional<T>& value) {
    value = view.Exists() ? std::optional(view.As<T>()) : std::nullopt;
}

} // namespace qeld::engine
