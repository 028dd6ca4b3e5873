/*
 * Reads "name = value" lines into a map and answers lookups by name. Parse does the splitting, and
 * Read feeds it a file's text.
 */
#include "services/stand_in/service_settings.h"

#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/text/strings.h"

namespace qeld {
namespace {

constexpr std::string_view SEPARATOR = "=";
constexpr std::string_view COMMENT = "#";

} // namespace

ServiceSettings ServiceSettings::Parse(std::string_view text) {
    ServiceSettings settings;
    for (std::string_view line : engine::Split(text, "\n")) {
        line = engine::Trim(line);
        // The first "=" splits the line, with or without blanks around it: "a=b = c" gives the
        // name "a" and the value "b = c". A line with nothing before the "=" is dropped below.
        const size_t split = line.find(SEPARATOR);
        if (line.starts_with(COMMENT) || split == line.npos)
            continue;
        const std::string_view name = engine::Trim(line.substr(0, split));
        if (!name.empty())
            settings.lines[std::string(name)] = engine::Trim(line.substr(split + SEPARATOR.size()));
    }
    return settings;
}

ServiceSettings ServiceSettings::Read(const engine::Path& file) {
    ServiceSettings settings;
    if (engine::FileSystem::FileExists(file))
        engine::CallLogged([&] { settings = Parse(engine::FileSystem::ReadText(file)); });
    return settings;
}

std::string_view ServiceSettings::Text(std::string_view name, std::string_view fallback) const {
    const auto found = lines.find(name);
    // A line with an empty value gives the empty text, not the fallback. The view points into the
    // map or at the caller's fallback, so it must not outlive either.
    return found != lines.end() ? std::string_view(found->second) : fallback;
}

std::optional<double> ServiceSettings::Number(std::string_view name) const {
    const auto found = lines.find(name);
    return found != lines.end() ? engine::ParseDouble(found->second) : std::nullopt;
}

} // namespace qeld
