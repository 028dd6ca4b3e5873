// The slot screen's export and import: the archive is written and the import staged on workers, with copies
// of what they need, and each step that waits ends with the screen.
#include "core/localization/localizer.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "menus/load_screen/load_screen.h"
#include "menus/load_screen/rename_save_popup.h"
#include "platform/native_files.h"
#include "saves/files/save_folders.h"
#include "saves/saver.h"
#include "saves/transfer/save_transfer.h"
#include "ui/panels/cloud_save_notice.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;

void LoadScreen::HandleExport() {
    // The name is passed by value, so the export keeps its slot even if `acting` changes while it
    // waits.
    if (!acting.empty() && !Syncing())
        ExportAsync(acting);
}

Task<> LoadScreen::ExportAsync(std::string name) {
    // Export and import share this flag, so a second transfer of either kind ends here at once.
    if (transferring)
        co_return;
    // Lives in the coroutine's frame, so it spans the waits below and ends on whichever return is
    // taken.
    const Raised whileTransferring(*this, &LoadScreen::transferring);
    const Path folder = GetPathOfSaveDirectory(name);
    const Path archive = FileSystem::CacheFolder() / "Export" / (name + ".zip");
    // The folder is read only after pending writes end, or the archive could hold a half-written
    // save.
    co_await WaitUntil([] { return !SavesAreWriting(); });
    // Captured by value, because the worker may still run after the screen has ended this
    // coroutine. A failure becomes `false` on the worker, where its reason is logged.
    const bool written = co_await RunOnWorker([folder, archive, name] {
        try {
            SaveTransfer::Export(folder, archive);
            return true;
        } catch (const std::exception& failure) {
            LogWarning("Load screen: {} could not be exported: {}", name, failure.what());
            return false;
        }
    });
    if (!written) {
        co_await ShowNoticeAsync("load_screen_export_failed_title",
                                 Localizer::Localize("load_screen_export_failed_body"));
        co_return;
    }
    // Turns the callback into something to await. The lambda keeps its own copy of the source, and
    // is mutable because setting the result changes that copy.
    CompletionSource<ExportOutcome> handedOver;
    parts.files.Export(archive, FileKind::Zip(), [handedOver](ExportOutcome outcome) mutable {
        handedOver.SetResult(std::move(outcome));
    });
    const ExportOutcome outcome = co_await handedOver.GetTask();
    // An outcome that neither failed nor names a saved file passes without a notice.
    if (outcome.failed)
        co_await ShowNoticeAsync("load_screen_export_failed_title",
                                 Localizer::Localize("load_screen_export_not_written_body"));
    else if (outcome.savedAs)
        co_await ShowNoticeAsync("load_screen_exported_title",
                                 Format(Localizer::Localize("load_screen_exported_body"),
                                        Localizer::CodeSpan(ToUtf16(*outcome.savedAs))));
}

Task<> LoadScreen::ImportAsync() {
    if (transferring)
        co_return;
    creating = false;
    const Raised whileTransferring(*this, &LoadScreen::transferring);
    renamePopup->Close();

    CompletionSource<std::optional<Path>> chosenFile;
    parts.files.Pick(FileKind::Zip(), true, [chosenFile](std::optional<Path> picked) mutable {
        chosenFile.SetResult(std::move(picked));
    });
    const std::optional<Path> picked = co_await chosenFile.GetTask();
    // Without a chosen file nothing has been staged yet, so there is nothing to undo or report.
    if (!picked)
        co_return;
    co_await WaitUntil([this] { return !Syncing(); });

    // The worker gets copies, and the cleaner that the main thread built.
    const SaveCleaner& cleaner = SaveCleaner::OfGame();
    // The names are taken after the wait, so they include what a sync brought in. The cleaner
    // alone goes by reference and must outlive the worker.
    SaveTransfer::Staged staged =
        co_await RunOnWorker([path = *picked, names = Names(), defaultName = LoadScreenSaves::UnusedName(),
                              staging = SaveTransfer::StagingFolder(), &cleaner] {
            return SaveTransfer::Stage(path, names, defaultName, staging, cleaner);
        });
    if (staged.Refusal == SaveTransfer::ERefusal::None) {
        // Another sync may have begun during staging, so the commit waits again.
        co_await WaitUntil([this] { return !Syncing(); });
        // A failed commit replaces the whole staged value, and the check below then reports it
        // like a refusal from staging.
        if (!SaveTransfer::Commit(staged))
            staged = {SaveTransfer::ERefusal::Failed};
    }
    if (staged.Refusal != SaveTransfer::ERefusal::None) {
        const auto [headline, body] =
            LoadScreenRules::ImportRefusalKeys(staged.Refusal, parts.files.PicksFolders());
        co_await ShowNoticeAsync(headline, Localizer::Localize(body));
        co_return;
    }
    // From here `Name` must be set. The new slot is appended, sorted into place and chosen before
    // the cards are shown, and scrolling comes last because it looks for the new card.
    saves.push_back(LoadScreenSaves::ReadOne(*staged.Name));
    Sort();
    chosen = *staged.Name;
    ShowSaves();
    ScrollTo(*staged.Name);
    if (staged.Changes != SaveCleaner::None) {
        std::u16string body = u"<align=left>";
        for (const std::string_view key : LoadScreenRules::ChangeKeys(staged.Changes)) {
            // Longer than the opening tag means that a line is already there, so breaks fall only
            // between lines.
            if (body.size() > std::u16string_view(u"<align=left>").size())
                body += u"\n";
            body += u"•<indent=1em>" + Localizer::Localize(key) + u"</indent>";
        }
        co_await ShowNoticeAsync("load_screen_import_changed_title", body + u"</align>");
    }
}

// The body is owned by the coroutine, since callers pass temporaries. The headline key is a view
// and has to outlast its use; the callers here pass literals or keys that point to literals.
Task<> LoadScreen::ShowNoticeAsync(std::string_view headlineKey, std::u16string body) {
    // Built at the first notice and reused by later ones.
    if (!notice)
        notice = &AddPortCanvas(*Owner().Parent(), "SlotNotice", style::POPUP_ORDER)
                      .Add<CloudSaveNotice>(CloudSavePopup::Settings{.belongsToViewUnder = true});
    co_await notice->ShowAsync(CloudSaveNotice::ELook::Plain, Localizer::Localize(headlineKey), body, {});
}

} // namespace qeld
