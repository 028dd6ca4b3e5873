#pragma once

#include "engine/base/files/json_view.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qeld {

// The records of one content table, in order and by name. It remembers where each was read from, so
// that a check across tables can still name the file and the field of a mistake.
template <class T>
class AssetTable {
public:
    explicit AssetTable(engine::JsonView file) : file(std::move(file)) {}

    std::vector<engine::JsonView> Rows() const { return file.Items(); }

    void Add(std::string name, std::unique_ptr<T> asset, const engine::JsonView& source) {
        if (!byName.emplace(name, asset.get()).second)
            source.Fail("repeats the name '" + name + "'");
        ordered.push_back(asset.get());
        entries.push_back({std::move(asset), source});
    }

    template <class Less>
    void Sort(Less less) {
        std::ranges::stable_sort(ordered, less);
    }

    std::span<const T* const> All() const { return ordered; }

    // Null for an unknown name.
    const T* Find(std::string_view name) const {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }

    // For the records that the rules know by name.
    const T& Require(std::string_view name) const {
        const T* asset = Find(name);
        if (!asset)
            Fail("needs an entry named '" + std::string(name) + "'");
        return *asset;
    }

    void Check(bool holds, const T& asset, std::string_view field, std::string_view problem) const {
        if (!holds)
            std::ranges::find(entries, &asset, &Entry::Get)->source[field].Fail(problem);
    }

    [[noreturn]] void Fail(std::string_view problem) const { file.Fail(problem); }

private:
    struct Entry {
        std::unique_ptr<const T> asset;
        engine::JsonView source;

        const T* Get() const { return asset.get(); }
    };
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    engine::JsonView file;
    std::vector<Entry> entries;
    std::vector<const T*> ordered;
    boost::unordered_flat_map<std::string, const T*, NameHash, std::equal_to<>> byName;
};

} // namespace qeld
