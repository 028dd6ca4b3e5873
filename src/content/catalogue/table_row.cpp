/*
 * Reads one record of a table field by field and fails at the value that is wrong. Field notes
 * each name it is asked for, and Finish compares the record's members with those names, so it must
 * come after the last read.
 */
#include "content/catalogue/table_row.h"

#include "engine/base/files/assets.h"
#include "engine/base/text/unicode.h"

namespace qeld {

using engine::JsonView;

JsonView TableRow::Field(std::string_view field) {
    knownFields.emplace(field);
    return view[field];
}

void TableRow::Check(bool holds, std::string_view field, std::string_view problem) const {
    // Goes to the view directly, so a check alone does not make a field known.
    if (!holds)
        view[field].Fail(problem);
}

void TableRow::Finish() const {
    for (const auto& [field, value] : view.Members()) {
        if (!knownFields.contains(field))
            value.Fail("is not a known field");
    }
}

void TableRow::Parse(const JsonView& value, MeshId& mesh) {
    const auto name = value.As<std::string>();
    // Checked while loading, so that a misspelt model fails here with its field.
    if (!engine::Assets::Exists("Models/" + name + ".glb"))
        value.Fail("names no model: '" + name + "'");
    mesh = MeshId(name);
}

void TableRow::Parse(const JsonView& value, ItemBlock& items) {
    // Amounts set beforehand are replaced, not merged.
    items = {};
    for (const auto& [name, amount] : value.Members()) {
        const int itemId = StringIds::GetItemId(name);
        if (itemId < 0)
            amount.Fail("is no item");
        if (amount.As<double>() <= 0)
            amount.Fail("must be above 0");
        items.SetNumber(itemId, amount.As<double>());
    }
}

void TableRow::Parse(const JsonView& value, std::u16string& text) {
    text = engine::ToUtf16(value.As<std::string>());
}

} // namespace qeld
