#include "script/values/value.h"

#include "script/values/sequences.h"

namespace qeld {

Value Value::String(std::u16string text) { return Make<PyString>(std::move(text)); }

void IPyObject::Destroy(IPyObject* object) noexcept {
    constexpr int MAX_DEPTH = 32;
    thread_local int depth = 0;
    thread_local std::vector<IPyObject*>* postponed = nullptr;

    if (depth == MAX_DEPTH) {
        if (!postponed)
            postponed = new std::vector<IPyObject*>;
        postponed->push_back(object);
        return;
    }
    ++depth;
    delete object;
    if (depth == 1 && postponed) {
        while (!postponed->empty()) {
            object = postponed->back();
            postponed->pop_back();
            delete object;
        }
        delete std::exchange(postponed, nullptr);
    }
    --depth;
}

std::string_view BagName(AssetKind kind) {
    constexpr std::array<std::string_view, 6> NAMES{"Items", "Entities", "Grounds", "Hats", "Unlocks", "Leaderboards"};
    return NAMES[static_cast<std::size_t>(kind)];
}

} // namespace qeld
