/*
 * Carries saves from the main thread to chained jobs and brings back what became of them. Each
 * call queues one job that depends on `last` and then takes its place, so the jobs run one at a
 * time and can share the kept code texts without a lock. Only the list of outcomes is touched from
 * both sides, and it sits behind its own mutex.
 */
#include "saves/files/save_writer.h"

#include "engine/base/log.h"
#include "saves/files/backups.h"
#include "saves/files/open_slot.h"

namespace qeld {

SaveOutcome WriteSave(OpenSlot& slot, const SaveJob& job) {
    SaveOutcome outcome{.name = job.name};
    try {
        CodeTexts code;
        for (const auto& [name, text] : job.code)
            code.emplace(name, *text);
        outcome.backedUp = TryCreateBackupSnapshot(slot.folders, job.name);
        if (job.record) {
            SaveGame record = *job.record;
            if (job.windows)
                job.windows->CopyInto(record);
            slot.WriteSaveGame(record, code, job.handedOver);
            // Set only once the write has returned, so a record that landed before the code failed
            // still shows as written beside the failure.
            outcome.wroteRecord = true;
        }
        if (job.writesCode) {
            slot.WriteCodeFiles(code, job.builtins ? *job.builtins : std::string());
            outcome.wroteCode = true;
        }
    } catch (const engine::IoError& failure) {
        engine::LogException(failure);
        outcome.failure = failure.what();
        outcome.refused = failure.IsRefused();
    } catch (const std::exception& failure) {
        engine::LogException(failure);
        outcome.failure = failure.what();
    }
    return outcome;
}

namespace {

void TakeInto(SharedCodeTexts& code, CodeChanges& changes) {
    // Partial changes can add or replace a text but not drop one: with a and b kept, a change
    // holding only b leaves a in place, while the same change marked whole leaves only b.
    if (changes.whole)
        code.clear();
    for (auto& [name, text] : changes.texts)
        code[name] = std::move(text);
}

} // namespace

void SaveWriter::TakeIn(CodeChanges changes) {
    last = engine::Schedule(
        [changes = std::move(changes), code = code]() mutable { TakeInto(*code, changes); }, {last});
}

void SaveWriter::Hand(std::shared_ptr<OpenSlot> slot, SaveJob job, CodeChanges changes) {
    last = engine::Schedule(
        [slot = std::move(slot), job = std::move(job), changes = std::move(changes), code = code,
         outcomes = outcomes]() mutable {
            TakeInto(*code, changes);
            job.code = *code;
            SaveOutcome outcome = WriteSave(*slot, job);
            const std::scoped_lock lock(outcomes->mutex);
            outcomes->written.push_back(std::move(outcome));
        },
        {last});
}

std::vector<SaveOutcome> SaveWriter::TakeOutcomes() {
    const std::scoped_lock lock(outcomes->mutex);
    return std::exchange(outcomes->written, {});
}

} // namespace qeld
