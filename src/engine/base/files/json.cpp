/*
 * Reads JSON text into a tree of Json values and writes such a tree back as text. Reading first
 * turns bare words outside strings into marked strings, then lets the library's parser feed its
 * events to a Builder, which keeps the open containers on a stack and hands each finished one to
 * its parent. Writing sends a Writer through the tree, which carries the text and the depth along.
 * Whole numbers and doubles stay distinct on the way.
 */
#include "engine/base/files/json.h"

#include "engine/base/files/assets.h"
#include "engine/base/text/format.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <unordered_map>

namespace qeld::engine {
namespace {

// The parser knows only finite numbers, so the bare words pass through it as these strings.
struct BareWord {
    std::string_view word;
    double value;

    std::string Disguise() const { return fmt::format("\uFFFF{}", word); }
};
constexpr std::array<BareWord, 3> BARE_WORDS{
    {{"NaN", NAN}, {"-Infinity", -INFINITY}, {"Infinity", INFINITY}}};

// Copies the text piece by piece and swaps a bare word only outside strings: [NaN, "NaN"] gets a
// marked string as its first entry and keeps the second as it is.
std::string DisguiseBareWords(std::string_view text) {
    std::string result;
    bool inString = false;
    while (!text.empty()) {
        const auto bare =
            std::ranges::find_if(BARE_WORDS, [&](auto& b) { return !inString && text.starts_with(b.word); });
        if (bare != BARE_WORDS.end()) {
            result += '"' + bare->Disguise() + '"';
            text.remove_prefix(bare->word.size());
            continue;
        }
        // Inside a string a backslash takes the next character along, so that an escaped quote is
        // no piece of its own and can't end the string.
        const std::string_view taken = text.substr(0, inString && text.front() == '\\' ? 2 : 1);
        inString ^= taken == "\"";
        result += taken;
        text.remove_prefix(taken.size());
    }
    return result;
}

class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json root;
    std::string error;

    bool null() override { return Add({}); }
    bool boolean(bool flag) override { return Add(flag); }
    bool number_integer(std::int64_t number) override { return Add(number); }
    // The parser reports non-negative whole numbers here. Those beyond the signed range turn into
    // doubles: 9223372036854775807 stays whole, 9223372036854775808 does not.
    bool number_unsigned(std::uint64_t number) override {
        return std::in_range<std::int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
    }
    bool number_float(double number, const std::string&) override { return Add(number); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // Turns a marked string back into its number. Text that starts with the mark but matches no
    // bare word stays text.
    bool string(std::string& text) override {
        const auto bare = text.starts_with("\uFFFF")
                              ? std::ranges::find(BARE_WORDS, text, &BareWord::Disguise)
                              : BARE_WORDS.end();
        return bare != BARE_WORDS.end() ? Add(bare->value) : Add(std::move(text));
    }

    // Adds a null under the name for Add to overwrite. A repeated key gets its old index, so
    // {"a":1,"b":2,"a":3} ends as a = 3, b = 2, in that order.
    bool key(std::string& name) override {
        Level& level = open.back();
        auto& members = std::get<Json::Object>(level.container.value);
        const auto [entry, isNew] = level.indexOfKey.try_emplace(name, members.size());
        if (isNew)
            members.emplace_back(name, Json());
        level.member = entry->second;
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& failure) override {
        error = failure.what();
        return false;
    }

private:
    struct Level {
        Json container;
        std::unordered_map<std::string, size_t> indexOfKey;
        // An index rather than a pointer, because the members move when their vector grows.
        size_t member = 0;
    };

    bool Add(Json value) {
        if (open.empty())
            root = std::move(value);
        else if (auto* items = std::get_if<Json::Array>(&open.back().container.value))
            items->push_back(std::move(value));
        else
            std::get<Json::Object>(open.back().container.value)[open.back().member].second = std::move(value);
        return true;
    }

    bool Open(Json container) {
        // The stack holds 64 containers at most, so the 65th level stops the parse. The parser
        // reports no parse_error for a handler that returns false, so the message is set here.
        if (open.size() == Json::MAX_DEPTH) {
            error = "is nested too deeply";
            return false;
        }
        open.push_back({std::move(container)});
        return true;
    }

    bool Close() {
        // The container leaves the stack before it is added, so that Add finds the parent on top,
        // still at the key that the container belongs to.
        Json finished = std::move(open.back().container);
        open.pop_back();
        return Add(std::move(finished));
    }

    std::vector<Level> open;
};

struct Writer {
    int indent = 0;
    int depth = 0;
    std::string text;

    void operator()(std::monostate) { text += "null"; }
    void operator()(bool flag) { text += flag ? "true" : "false"; }
    void operator()(std::int64_t number) { text += std::to_string(number); }
    void operator()(double number) {
        const std::string digits = NumberText(number);
        // A double made of digits alone gets a point, so that 3.0 is not read back as the integer
        // 3.
        text += digits.find_first_not_of("-0123456789") == digits.npos ? digits + ".0" : digits;
    }
    void operator()(const std::string& string) {
        // Malformed UTF-8 is written as U+FFFD; by default the library would throw.
        text += nlohmann::json(string).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    void operator()(const Json::Array& items) { WriteAll('[', items, ']'); }
    void operator()(const Json::Object& members) { WriteAll('{', members, '}'); }

    void Write(const Json& json) { std::visit(*this, json.value); }
    void Write(const std::pair<std::string, Json>& member) {
        (*this)(member.first);
        text += indent > 0 ? ": " : ":";
        Write(member.second);
    }

    void WriteAll(char opener, const auto& entries, char closer) {
        text += opener;
        ++depth;
        for (const auto& entry : entries) {
            if (&entry != &entries.front())
                text += ',';
            BreakLine();
            Write(entry);
        }
        // The closing bracket stands one level further out than the entries. An empty container
        // stays on one line, as [] or {}.
        --depth;
        if (!entries.empty())
            BreakLine();
        text += closer;
    }

    void BreakLine() {
        if (indent > 0)
            text.append("\n").append(static_cast<size_t>(indent * depth), ' ');
    }
};

} // namespace

Json::Json() = default;
Json::Json(bool flag) : value(flag) {}
Json::Json(std::int64_t number) : value(number) {}
Json::Json(double number) : value(number) {}
// Goes through the float's own text: 0.1f widened directly would be 0.10000000149011612, but its
// digits give 0.1.
Json::Json(float number) : value(ParseDouble(NumberText(number)).value_or(number)) {}
Json::Json(const char* text) : value(std::string(text)) {}
Json::Json(std::string text) : value(std::move(text)) {}
Json::Json(Array items) : value(std::move(items)) {}
Json::Json(Object members) : value(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::Parse(std::string_view text, std::string_view source) {
    Builder builder;
    if (!nlohmann::json::sax_parse(DisguiseBareWords(text), &builder))
        throw JsonError(fmt::format("{}: {}", source, builder.error));
    return std::move(builder.root);
}

Json Json::LoadAsset(std::string_view path) {
    return Parse(Assets::ReadText(path), path);
}

std::string Json::ToText(int indent) const {
    Writer writer{indent};
    writer.Write(*this);
    return std::move(writer.text);
}

const Json* Json::Find(std::string_view key) const {
    const auto* members = std::get_if<Object>(&value);
    if (!members)
        return nullptr;
    const auto found = std::ranges::find(*members, key, &Object::value_type::first);
    return found != members->end() ? &found->second : nullptr;
}

// A value of another kind is dropped for an empty object. A known key keeps its place, a new one
// goes last.
void Json::Set(std::string_view key, Json member) {
    if (!std::holds_alternative<Object>(value))
        value = Object();
    auto& members = std::get<Object>(value);
    const auto found = std::ranges::find(members, key, &Object::value_type::first);
    if (found != members.end())
        found->second = std::move(member);
    else
        members.emplace_back(key, std::move(member));
}

} // namespace qeld::engine
