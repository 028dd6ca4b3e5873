#pragma once

#include "script/values/value.h"

namespace qeld {

// What `spawn_drone` gives. Copies of values share it, so every holder sees the drone's result.
class PyDroneHandle final : public MutableObject {
public:
    static constexpr ObjectKind KIND = ObjectKind::DroneHandle;

    PyDroneHandle(int id, int generation) : MutableObject(KIND), id(id), generation(generation) {}

    bool HasFinished() const { return !returnValue.IsUnassigned(); }

    std::span<Value> References() override { return {&returnValue, 1}; }
    void Clear() override { returnValue = Value::None(); }

    const int id;
    const int generation;
    Value returnValue = Value::Unassigned();
};

} // namespace qeld
