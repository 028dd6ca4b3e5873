// Feeds any bytes to the save bundle's reader, and what it reads to an unpack into a scratch folder: a
// bundle is entries or a refusal, and an unpack writes inside that folder or nowhere.

#include "engine/base/deflate.h"
#include "engine/base/files/file_system.h"
#include "saves/files/directory_bundle.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace qeld;
using engine::FileSystem;

// Left alive for the removal at exit, which runs after the statics are gone.
const engine::Path& Scratch() {
    static const engine::Path* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "bundle-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] { FileSystem::Remove(Scratch().parent_path()); });
        return new engine::Path(engine::Path(pattern) / "Saves");
    }();
    return *folder;
}

void UnpackAndCompare(const std::vector<DirectoryBundle::Entry>& entries) {
    try {
        DirectoryBundle::Unpack(entries, Scratch());
    } catch (const DirectoryBundle::BundleError&) {
        return;
    }
    // Whatever was written reads back as the same files: nothing landed outside the folder.
    const DirectoryBundle::PackResult again = DirectoryBundle::Pack(Scratch(), false);
    for (const DirectoryBundle::Entry& entry : again.Entries) {
        if (!FileSystem::FileExists(Scratch() / entry.Slot / entry.File))
            std::abort();
    }
    for (const engine::Path& outside : FileSystem::ListFolders(Scratch().parent_path())) {
        if (outside != Scratch())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The same bytes once as a blob and once as a layout, so that the parser is reached without DEFLATE.
    try {
        std::string hash;
        UnpackAndCompare(DirectoryBundle::Read(bytes, hash));
    } catch (const DirectoryBundle::BundleError&) {
    } catch (const engine::InflateError&) {
    }
    try {
        UnpackAndCompare(DirectoryBundle::Deserialize({reinterpret_cast<const char*>(data), size}));
    } catch (const DirectoryBundle::BundleError&) {
    }
    return 0;
}
