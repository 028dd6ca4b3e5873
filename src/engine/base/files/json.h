#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qeld::engine {

class JsonError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// A JSON value whose objects keep their keys in order. Build one to write it; read it through a JsonView.
//
// Whatever is written reads back the same, so the bare words NaN, Infinity and -Infinity count as numbers.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    // Deeper nesting is a JsonError, so that no file can overflow the stack.
    static constexpr int MAX_DEPTH = 64;

    Json();
    Json(bool flag);
    Json(std::int64_t number);
    Json(std::integral auto number) : Json(static_cast<std::int64_t>(number)) {}
    Json(double number);
    // Written with the digits of the float, not of the double nearest to it.
    Json(float number);
    Json(const char* text);
    Json(std::string text);
    Json(Array items);
    Json(Object members);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    // Throws JsonError, which starts with `source`. Of two equal keys the last holds.
    static Json Parse(std::string_view text, std::string_view source = "JSON");
    static Json LoadAsset(std::string_view path);

    // On one line unless an indent is given.
    std::string ToText(int indent = 0) const;

    // Null for what is no object or has no such key.
    const Json* Find(std::string_view key) const;
    // Makes this an object if it is none.
    void Set(std::string_view key, Json member);

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> value;
};

} // namespace qeld::engine
