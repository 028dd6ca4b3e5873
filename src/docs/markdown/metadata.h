#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qeld {

using Metadata = std::map<std::string, std::u16string, std::less<>>;

// Cuts every <meta key=value key="a value"> out of the text, with the white space behind it. The pairs go
// into `metadata` when that is given; of two equal keys the later one holds.
std::u16string ProcessMetadata(std::u16string_view text, Metadata* metadata = nullptr);

} // namespace qeld
