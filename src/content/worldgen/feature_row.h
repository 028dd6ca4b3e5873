#pragma once

#include "content/catalogue/asset_table.h"
#include "content/catalogue/ground_so.h"
#include "content/catalogue/table_row.h"

namespace qeld {

// A record of the table of ground features, whose fields may name grounds.
class FeatureRow : public TableRow {
public:
    FeatureRow(engine::JsonView view, const AssetTable<GroundSO>& grounds)
        : TableRow(std::move(view)), grounds(grounds) {}

    // The ground that a field of this row, or of one nested in it, names.
    const GroundSO& GroundNamedBy(const engine::JsonView& field) const {
        const GroundSO* ground = grounds.Find(field.As<std::string>());
        if (!ground)
            field.Fail("is no ground");
        return *ground;
    }
    const GroundSO& RequireGround(std::string_view field) { return GroundNamedBy(Field(field)); }

    // For the grounds that a feature's rules know by name.
    const GroundSO& FixedGround(std::string_view name) const { return grounds.Require(name); }

    void ReadAtLeast(std::string_view field, int& target, int minimum) {
        Read(field, target);
        Check(target >= minimum, field, "must be at least " + std::to_string(minimum));
    }

    // Reads the fields `<stem>Min` and `<stem>Max`.
    void ReadRange(const std::string& stem, int& min, int& max) {
        ReadAtLeast(stem + "Min", min, 0);
        ReadAtLeast(stem + "Max", max, min);
    }

private:
    const AssetTable<GroundSO>& grounds;
};

} // namespace qeld
