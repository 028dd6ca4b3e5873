#pragma once

#include "content/entities/entity.h"

#include <string_view>

namespace qeld {

// A class that an entity asset may name, with what its rules need of that asset.
struct EntityClass {
    std::string_view name;
    std::shared_ptr<Entity> (*create)(const Entity::Placement&);
    std::size_t meshCount; // At least.
    bool grows;
};

// Null for a name that is no entity class.
const EntityClass* FindEntityClass(std::string_view className);

} // namespace qeld
