/*
 * Gives each distinct mesh name a number in the order of first use, through one table that the
 * whole process shares under a mutex.
 */
#include "core/mesh_id.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace qeld {
namespace {

struct MeshNames {
    std::mutex mutex;
    std::deque<std::string> names{""}; // a deque, because the keys below point into it
    // Index 0 is taken by the empty name from the start, so that it matches a default `MeshId`.
    std::unordered_map<std::string_view, std::uint32_t> indices{{"", 0}};
};

MeshNames& Table() {
    static MeshNames table;
    return table;
}

} // namespace

MeshId::MeshId(std::string_view name) {
    MeshNames& table = Table();
    std::scoped_lock lock(table.mutex);
    if (auto known = table.indices.find(name); known != table.indices.end()) {
        index = known->second;
        return;
    }
    index = static_cast<std::uint32_t>(table.names.size());
    // The key must view the stored copy, since the caller's name may not outlive this call.
    table.indices.emplace(table.names.emplace_back(name), index);
}

const std::string& MeshId::Name() const {
    MeshNames& table = Table();
    std::scoped_lock lock(table.mutex);
    // The reference outlives the lock: names are never removed or changed, and appending to a
    // deque leaves references to its elements valid.
    return table.names[index];
}

} // namespace qeld
