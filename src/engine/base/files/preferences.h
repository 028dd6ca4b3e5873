#pragma once

#include "engine/base/files/file_system.h"

#include <map>
#include <string>
#include <string_view>

namespace qeld::engine {

// The platform's small key-value store, for the main thread. Changes reach the disk on Save, which the host
// also calls when the app goes to the background. An unreadable file counts as empty.
class Preferences {
public:
    explicit Preferences(Path file);

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool HasKey(std::string_view key) const { return values.contains(key); }
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    // Written so that it reads back as the same float.
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);

    // False when the file could not be written, which is logged; the values stay, to be written by the next
    // save, which the host makes at least whenever the app pauses.
    [[nodiscard]] bool Save();

private:
    Path file;
    std::map<std::string, std::string, std::less<>> values;
    bool changed = false;
};

} // namespace qeld::engine
