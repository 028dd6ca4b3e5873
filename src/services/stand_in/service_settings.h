#pragma once

#include "engine/base/files/file_system.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qeld {

// The lines of a tester's settings file, "name = value" each, as options.txt has them. Names and values
// are trimmed; a line without " = " or starting with "#" is a comment. A later line wins over an earlier
// one of the same name.
class ServiceSettings {
public:
    ServiceSettings() = default;
    static ServiceSettings Parse(std::string_view text);
    // A missing or unreadable file holds no lines.
    static ServiceSettings Read(const engine::Path& file);

    // The fallback for a missing line.
    std::string_view Text(std::string_view name, std::string_view fallback = {}) const;
    // None for a missing line or one that is not a number.
    std::optional<double> Number(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& Lines() const { return lines; }

private:
    std::map<std::string, std::string, std::less<>> lines;
};

} // namespace qeld
