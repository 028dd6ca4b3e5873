#pragma once

#include "script/values/source_span.h"
#include "script/values/value.h"

#include <vector>

namespace qeld {

// A group of content constants, such as `Items`.
class PyConstBag final : public IPyObject {
public:
    static constexpr ObjectKind KIND = ObjectKind::ConstBag;
    using Members = std::vector<const PyAsset*>;

    PyConstBag(AssetKind memberKind, Members elements, Members hiddenElements = {})
        : IPyObject(KIND),
          memberKind(memberKind),
          elements(std::move(elements)),
          hiddenElements(std::move(hiddenElements)) {}

    // The member of that name in any letter case. Fails with "error_invalid_const" at the span.
    Value Evaluate(std::u16string_view name, SourceSpan span) const;

    const AssetKind memberKind;
    const Members elements;
    const Members hiddenElements; // Found by name, but not met in a loop.
};

} // namespace qeld
