#pragma once

#include "core/mesh_id.h"

#include <vector>

namespace qeld {

// A value for each mesh that has been asked for, in the order in which they first were. A lookup is two
// array reads, and entries stay, so lists inside them keep their memory from frame to frame.
template <class T>
class PerMesh {
public:
    struct Entry {
        MeshId mesh;
        T value{};
    };

    T& operator[](MeshId mesh) {
        if (mesh.Index() >= slots.size())
            slots.resize(mesh.Index() + 1, NO_SLOT);
        size_t& slot = slots[mesh.Index()];
        if (slot == NO_SLOT) {
            slot = entries.size();
            entries.push_back({mesh});
        }
        return entries[slot].value;
    }

    const T* Find(MeshId mesh) const {
        const bool known = mesh.Index() < slots.size() && slots[mesh.Index()] != NO_SLOT;
        return known ? &entries[slots[mesh.Index()]].value : nullptr;
    }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    static constexpr size_t NO_SLOT = static_cast<size_t>(-1);

    std::vector<size_t> slots;
    std::vector<Entry> entries;
};

} // namespace qeld
