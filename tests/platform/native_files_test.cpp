/*
 * Checks that NativeFiles calls back once for each request, even when the dialog answers twice, is
 * already open, or is not there. HeldDialog stores the callbacks instead of calling them, so the
 * test decides when a dialog closes.
 */
#include "platform/native_files.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using engine::Path;

// A dialog that stays open until the test answers it, as often as it likes.
class HeldDialog : public INativeFiles {
public:
    // With no folder support here, a request for a folder has to reach Pick as a request for a
    // file.
    bool PicksFolders() const override { return false; }
    void Pick(const FileKind&, bool folders, Picked done) override {
        askedForFolders = folders;
        picked = std::move(done);
    }
    void Export(const Path&, const FileKind&, Exported done) override { exported = std::move(done); }

    Picked picked;
    Exported exported;
    // Starts as true, so finding false shows that Pick really ran.
    bool askedForFolders = true;
};

TEST(NativeFiles, AnswersEveryRequestOnceAndOneDialogAtATime) {
    const LogCapture quiet;
    const TempFolder folder;
    const Path archive = folder.Write("Save0.zip", "zip");
    HeldDialog dialog;
    NativeFiles files;
    files.override = &dialog;

    std::vector<std::optional<Path>> picks;
    files.Pick(FileKind::Zip(), true, [&](std::optional<Path> path) { picks.push_back(path); });
    EXPECT_FALSE(dialog.askedForFolders);
    std::vector<bool> exports;
    // The pick is still open, so this export is answered at once, not as a failure, and never
    // reaches the dialog.
    files.Export(archive, FileKind::Zip(), [&](ExportOutcome outcome) { exports.push_back(outcome.failed); });
    EXPECT_THAT(exports, testing::ElementsAre(false));
    EXPECT_FALSE(dialog.exported);

    dialog.picked(archive);
    // The second answer to the same pick must be swallowed.
    dialog.picked(std::nullopt);
    EXPECT_THAT(picks, testing::ElementsAre(archive));
    EXPECT_FALSE(files.Busy());

    // A file that does not exist fails even with a dialog at hand. Without a dialog, the export
    // below fails too and the pick yields no path.
    files.Export(folder.path / "missing.zip", FileKind::Zip(),
                 [&](ExportOutcome outcome) { exports.push_back(outcome.failed); });
    files.override = nullptr;
    files.Export(archive, FileKind::Zip(), [&](ExportOutcome outcome) { exports.push_back(outcome.failed); });
    files.Pick(FileKind::Zip(), false, [&](std::optional<Path> path) { picks.push_back(path); });
    EXPECT_THAT(exports, testing::ElementsAre(false, true, true));
    EXPECT_THAT(picks, testing::ElementsAre(archive, std::nullopt));
    EXPECT_EQ(FileKind::Zip().Mimes.front(), "application/x-zip-compressed");
}

} // namespace
} // namespace qeld
