/*
 * Reads a flat JSON object of strings into a map when made, answers each getter from that map, and
 * writes the whole map back on Save. Numbers are kept as text: the typed getters parse it on each
 * call, and the typed setters go through SetString, which raises the flag that Save checks.
 */
#include "engine/base/files/preferences.h"

#include "engine/base/files/json_view.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"

#include <fmt/core.h>

#include <cmath>

namespace qeld::engine {

Preferences::Preferences(Path path) : file(std::move(path)) {
    if (!FileSystem::FileExists(file))
        return;
    CallLogged([&] {
        for (const auto& [key, value] : JsonView::Parse(FileSystem::ReadText(file), file).Members())
            values[key] = value.As<std::string>();
    });
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values.find(key);
    return found != values.end() ? found->second : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return static_cast<int>(ParseInteger(GetString(key)).value_or(fallback));
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const std::optional<double> value = ParseDouble(GetString(key));
    // A parsed infinity or NaN gives the fallback, as unparsable text does.
    return value && std::isfinite(*value) ? static_cast<float>(*value) : fallback;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values[std::string(key)] = value;
    changed = true;
}

void Preferences::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

void Preferences::SetFloat(std::string_view key, float value) {
    SetString(key, fmt::format("{}", value));
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting an absent key leaves the flag as it was, so it causes no write by itself.
    if (const auto found = values.find(key); found != values.end()) {
        values.erase(found);
        changed = true;
    }
}

bool Preferences::Save() try {
    if (changed)
        FileSystem::WriteAtomically(file, Json(Json::Object(values.begin(), values.end())).ToText(2));
    // An IoError skips this line, so the flag stays up and the next Save tries again.
    changed = false;
    return true;
} catch (const IoError& failure) {
    LogError("The preferences could not be saved: {}", failure.what());
    return false;
}

} // namespace qeld::engine
