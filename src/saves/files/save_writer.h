#pragma once

#include "engine/base/threads/jobs.h"
#include "engine/base/utc_time.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The one writer of the saves, on a worker, so that a save costs the frame only the copy of what it writes.
//
// The main thread takes a save's record and code from the running game and hands them over; the writer takes
// the slot's backup and writes and flushes its files in the order that a save on the main thread would. The
// saves are written one after another in the order they were handed over, never two at once, so a newer
// save always lands after an older one. Whatever reads or changes a slot's files waits for the writer
// first, and each save's outcome comes back to the main thread when it asks for it.
namespace qeld {

class OpenSlot;

// What one save writes, as the game stood when it was handed over.
struct SaveJob {
    std::string name;
    // None when the save leaves the record as it is.
    std::optional<SaveGame> record;
    // When set, the record's lists of windows, in place of those that it holds.
    std::shared_ptr<const WindowLists> windows;
    // Every code window's text. Written only when `writesCode`; the record's stamp compares with it too.
    SharedCodeTexts code;
    bool writesCode = false;
    // Written into a slot that lacks it.
    std::shared_ptr<const std::string> builtins;
    // When the game handed the save over, which stamps the record where it or the code changed.
    engine::UtcTime handedOver;
};

struct SaveOutcome {
    std::string name;
    bool wroteRecord = false;
    bool wroteCode = false;
    bool backedUp = false;
    // Empty when the save was written.
    std::string failure;
    // The device refused the game its files, as a read-only folder does.
    bool refused = false;

    bool Succeeded() const { return failure.empty(); }
};

// The code windows' texts that changed since the save before, which the writer takes in to what it keeps of
// them: a late farm has hundreds of files, and the main thread hands over only what changed.
struct CodeChanges {
    // All the texts, in place of those kept, as after a window opened, closed or took another name.
    bool whole = false;
    SharedCodeTexts texts;
};

// The backup first, then the record, then the code. Never throws.
SaveOutcome WriteSave(OpenSlot& slot, const SaveJob& job);

class SaveWriter {
public:
    SaveWriter() = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    // Waits for the saves still being written: their files must not be left half written.
    ~SaveWriter() { Wait(); }

    // From the main thread. The job's code is what the writer keeps, with the changes taken in.
    void Hand(std::shared_ptr<OpenSlot> slot, SaveJob job, CodeChanges changes);
    // The same without a save, as a farm opens, so that its first save hands over only what changed.
    void TakeIn(CodeChanges changes);
    bool IsWriting() const { return !last.IsDone(); }
    // Blocks until every save handed over is on the disk, or has failed.
    void Wait() const { last.Wait(); }
    // The outcomes of the saves written since the last call, oldest first.
    std::vector<SaveOutcome> TakeOutcomes();

private:
    struct Outcomes {
        std::mutex mutex;
        std::vector<SaveOutcome> written;
    };

    engine::JobHandle last;
    std::shared_ptr<Outcomes> outcomes = std::make_shared<Outcomes>();
    // Touched only by the saves as they are written, one after another.
    std::shared_ptr<SharedCodeTexts> code = std::make_shared<SharedCodeTexts>();
};

} // namespace qeld
