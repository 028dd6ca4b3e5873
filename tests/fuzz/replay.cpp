// Stands in for libFuzzer's main(): feeds a fuzz target every file of a folder, once.

#include "engine/base/files/file_system.h"

#include <fmt/core.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    using qeld::engine::FileSystem;
    if (argc != 2)
        return 2;
    const auto files = FileSystem::ListFiles(argv[1]);
    for (const auto& file : files) {
        fmt::print("{}\n", file.filename().string());
        const std::string input = FileSystem::ReadBytes(file);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    return files.empty() ? 1 : 0;
}
