#pragma once

#include "engine/base/files/file_system.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qeld {

// A kind of file, as each system names it.
struct FileKind {
    // The first names a file that is saved.
    std::vector<std::string> Mimes;
    std::string Uti;
    std::string Extension;

    static const FileKind& Zip();
};

// How a save dialog ended. `savedAs` is where the player kept the file, as the dialog showed that place; none
// after a cancel or a failure.
struct ExportOutcome {
    bool failed = false;
    std::optional<std::string> savedAs;
};

// A system's own dialogs for files.
class INativeFiles {
public:
    using Picked = std::function<void(std::optional<engine::Path>)>;
    using Exported = std::function<void(ExportOutcome)>;

    virtual bool PicksFolders() const = 0;
    virtual void Pick(const FileKind& kind, bool folders, Picked done) = 0;
    // Hands an existing file to the player, to keep where they choose.
    virtual void Export(const engine::Path& path, const FileKind& kind, Exported done) = 0;

protected:
    ~INativeFiles() = default;
};

// The file picker and the save dialog of the device, one at a time. Each request is answered exactly once
// on the main thread, with none or "not failed" when another dialog is still open.
class NativeFiles {
public:
    // What plays the system's dialogs; without it none can open.
    INativeFiles* override = nullptr;

    bool PicksFolders() const { return override && override->PicksFolders(); }

    // None when nothing was chosen or no dialog could open.
    void Pick(const FileKind& kind, bool folders, INativeFiles::Picked done);
    // Failed when the file could not be handed over: it is missing, no dialog could open, or writing it
    // failed. A cancel is no failure.
    void Export(const engine::Path& path, const FileKind& kind, INativeFiles::Exported done);

    bool Busy() const { return *busy; }

private:
    template <class Answer>
    std::function<void(Answer)> Once(std::function<void(Answer)> done);

    // Shared with the answer, which may come after this is gone.
    std::shared_ptr<bool> busy = std::make_shared<bool>(false);
};

} // namespace qeld
