#include "engine/base/files/preferences.h"

#include "engine/base/files/json_view.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"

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

void Preferences::SetString(std::string_view key, std::string_view value) {
    values[std::string(key)] = value;
    changed = true;
}

void Preferences::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

void Preferences::Save() {
    if (!changed)
        return;
    CallLogged([&] {
        FileSystem::WriteAtomically(file, Json(Json::Object(values.begin(), values.end())).ToText(2));
        changed = false;
    });
}

} // namespace qeld::engine
