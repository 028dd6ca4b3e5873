#pragma once

#include "cloudsave/records/bytes.h"
#include "engine/base/log.h"
#include "support/temp_folder.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace qeld::cloudsave {

// One of the byte files beside the tests, written by hand from the formats' tables.
inline ByteBuffer FixtureBytes(std::string_view name) {
    std::ifstream file(TestSourcePath(engine::Path("cloudsave") / name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

inline SharedBytes BytesOf(std::string_view text) {
    return Share(ByteBuffer(text.begin(), text.end()));
}

inline engine::UtcTime At(std::string_view iso) {
    return *engine::UtcTime::ParseIso8601(iso);
}

// The warnings logged while it lives.
class WarningCapture {
public:
    std::vector<std::string> warnings;

private:
    engine::LogRedirect redirect{[this](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(message);
    }};
};

} // namespace qeld::cloudsave
