/*
 * Runs the picker's folder listing and its copying against real files in a temporary folder, so
 * order, hidden names, the root's limit and the numbering of copies are checked on the disk
 * itself.
 */
#include "menus/document_picker/document_listing.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using namespace DocumentListing;
using engine::Path;

TEST(DocumentListing, ShowsFoldersThenFilesAndNeverWhatIsHidden) {
    const TempFolder folder;
    folder.Write("b.zip", "zip");
    folder.Write("A.txt", "text");
    folder.Write(".hidden.zip", "");
    folder.Write("Zoo/x", "");
    folder.Write(".cache/x", "");
    std::vector<std::string> names;
    std::vector<bool> pickable;
    // Zoo comes first as a folder although its name sorts last, and A.txt is listed yet not
    // pickable, since the kind asked for is zip.
    for (const Entry& entry : List(folder.path, "zip")) {
        names.push_back(entry.name);
        pickable.push_back(entry.pickable);
    }
    EXPECT_THAT(names, testing::ElementsAre("Zoo", "A.txt", "b.zip"));
    EXPECT_THAT(pickable, testing::ElementsAre(false, false, true));
    EXPECT_THAT(List(folder.path / "missing", "zip"), testing::IsEmpty());
}

TEST(DocumentListing, StaysUnderItsRootAndNeverOverwrites) {
    const TempFolder folder;
    const Path root = folder.path / "Documents";
    EXPECT_EQ(FolderAbove(root / "Farms", root), root);
    EXPECT_EQ(FolderAbove(root, root), std::nullopt);
    EXPECT_EQ(FolderAbove(folder.path, root), std::nullopt);
    EXPECT_EQ(Shown(root / "Farms", root), "Documents/Farms");
    EXPECT_EQ(Shown("/home/a", "/"), "/home/a");

    const Path source = folder.Write("Cache/Save0.zip", "new");
    folder.Write("Documents/Save0.zip", "first");
    // Save0.zip is taken, so the copies become (1) and then (2); with the untouched first file
    // that makes the three counted below.
    EXPECT_EQ(SaveCopy(source, root, "Save0.zip"), root / "Save0 (1).zip");
    EXPECT_EQ(SaveCopy(source, root, "Save0.zip"), root / "Save0 (2).zip");
    EXPECT_EQ(engine::FileSystem::ReadBytes(root / "Save0.zip"), "first");
    EXPECT_EQ(engine::FileSystem::ListFiles(root).size(), 3u);
}

} // namespace
} // namespace qeld
