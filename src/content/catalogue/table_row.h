#pragma once

#include "core/item_block.h"
#include "core/mesh_id.h"
#include "engine/base/files/json_view.h"

#include <boost/describe/enum_from_string.hpp>

#include <set>
#include <string>
#include <string_view>

namespace qeld {

// One record of a content table while it is read. Every mistake throws an error that names the file and
// the field, and so does a field that nobody asked for: a misspelt one must not fall back on a default.
class TableRow {
public:
    explicit TableRow(engine::JsonView view) : view(std::move(view)) {}

    // Leaves the target alone when the field is absent.
    template <class T>
    void Read(std::string_view field, T& target) {
        if (const engine::JsonView member = Field(field); member.Exists())
            Parse(member, target);
    }

    template <class T>
    void Require(std::string_view field, T& target) {
        Check(Field(field).Exists(), field, "is missing");
        Read(field, target);
    }

    // For an enumeration without a description: its names in order.
    template <class Enum>
    void ReadChoice(std::string_view field, Enum& target, std::initializer_list<std::string_view> names) {
        if (const engine::JsonView member = Field(field); member.Exists())
            target = member.AsEnum<Enum>(names);
    }

    // Hands each record of a nested list to `read`.
    template <class Reader>
    void ReadRows(std::string_view field, Reader read) {
        for (const engine::JsonView& item : Field(field).Items()) {
            TableRow row(item);
            read(row);
            row.Finish();
        }
    }

    engine::JsonView Field(std::string_view field);
    void Check(bool holds, std::string_view field, std::string_view problem) const;
    void Finish() const;

private:
    // A model's name, such as "Crops/carrot".
    static void Parse(const engine::JsonView& value, MeshId& mesh);
    // {"hay": 5, "wood": 2}
    static void Parse(const engine::JsonView& value, ItemBlock& items);
    static void Parse(const engine::JsonView& value, std::u16string& text);

    template <class T>
    static void Parse(const engine::JsonView& value, std::vector<T>& list) {
        list.clear();
        for (const engine::JsonView& item : value.Items())
            Parse(item, list.emplace_back());
    }

    template <class T>
    static void Parse(const engine::JsonView& value, T& target) {
        if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            if (!boost::describe::enum_from_string(value.As<std::string>().c_str(), target))
                value.Fail("is not one of the known names");
        } else {
            target = value.As<T>();
        }
    }

    engine::JsonView view;
    std::set<std::string, std::less<>> knownFields;
};

} // namespace qeld
