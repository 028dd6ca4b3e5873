// The name of an enumerator as the code spells it, for logs and reports.
//
// An enumeration takes part by describing itself with BOOST_DESCRIBE_ENUM beside its declaration, so
// that the name cannot drift from the enumerator. A value that is no enumerator gives `fallback`.
#pragma once

#include <boost/describe/enum_to_string.hpp>

#include <string_view>

namespace qeld::engine {

template <class E>
std::string_view EnumName(E value, const char* fallback) {
    return boost::describe::enum_to_string(value, fallback);
}

} // namespace qeld::engine
