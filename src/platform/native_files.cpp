/*
 * Puts one busy flag in front of the device's file dialogs. Pick and Export answer at once while
 * it is set; otherwise they wrap the caller's callback with Once, which sets the flag, and hand
 * the wrapper to `override`. A std::exception thrown on the way is logged and answered through the
 * same wrapper, so the flag is cleared on that path too.
 */
#include "platform/native_files.h"

#include "engine/base/log.h"

namespace qeld {

const FileKind& FileKind::Zip() {
    static const FileKind zip{
        {"application/x-zip-compressed", "application/zip", "application/x-zip", "multipart/x-zip"},
        "public.zip-archive",
        "zip"};
    return zip;
}

// Only the first answer counts, and it frees the dialog before the caller hears it.
template <class Answer>
std::function<void(Answer)> NativeFiles::Once(std::function<void(Answer)> done) {
    *busy = true;
    auto answered = std::make_shared<bool>(false);
    return [busy = busy, answered, done = std::move(done)](Answer answer) {
        // A dialog that answers and then throws gets here twice. The second call returns before it
        // can clear a flag that a newer dialog may have set.
        if (std::exchange(*answered, true))
            return;
        *busy = false;
        if (done)
            done(std::move(answer));
    };
}

void NativeFiles::Pick(const FileKind& kind, bool folders, INativeFiles::Picked done) {
    if (*busy) {
        if (done)
            done(std::nullopt);
        return;
    }
    // `done` is moved away here, so from now on each path has to end through `answer`, or the flag
    // stays set.
    const INativeFiles::Picked answer = Once(std::move(done));
    try {
        if (!override)
            throw std::runtime_error("this device has no file picker.");
        override->Pick(kind, folders && override->PicksFolders(), answer);
    } catch (const std::exception& failure) {
        engine::LogWarning("Native files: the picker could not open: {}", failure.what());
        answer(std::nullopt);
    }
}

void NativeFiles::Export(const engine::Path& path, const FileKind& kind, INativeFiles::Exported done) {
    if (*busy) {
        if (done)
            done({});
        return;
    }
    const INativeFiles::Exported answer = Once(std::move(done));
    try {
        if (!engine::FileSystem::FileExists(path))
            throw std::runtime_error(fmt::format("Nothing to export: {}", path.string()));
        if (!override)
            throw std::runtime_error("this device has no save dialog.");
        override->Export(path, kind, answer);
    } catch (const std::exception& failure) {
        engine::LogWarning("Native files: the export could not open: {}", failure.what());
        answer({.failed = true});
    }
}

} // namespace qeld
