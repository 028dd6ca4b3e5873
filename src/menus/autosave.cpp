#include "menus/autosave.h"

#include "cloud/cloud_save_notices.h"
#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "menus/menu.h"
#include "platform/platform_manager.h"
#include "saves/saver.h"
#include "ui/panels/cloud_save_notice.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

constexpr std::string_view CODE_OPTION = "autosave";
constexpr std::string_view PROGRESS_OPTION = "autosave progress";

} // namespace

void Autosave::OnCreated() {
    Keep(saver.saveFailed.Subscribe([this](std::string_view saveName, bool refused) {
        notices.OweTheSaveFailed(std::string(saveName), refused);
    }));
    Keep(saver.backupFailed.Subscribe(
        [this](std::string_view saveName) { ShowNotice(CloudSaveNotices::BackupFailedMessage(saveName)); }));
}

void Autosave::Start() {
    for (const std::string_view option : {CODE_OPTION, PROGRESS_OPTION}) {
        // A phone ends apps without asking.
        if (PlatformManager::IsMobile() && !OptionHolder::IsEnabled(option))
            OptionHolder::SetOptionForTheRun(option, std::string("enabled"));
        RestartAutosave(option);
    }
    Keep(OptionHolder::OnOptionChanged.Subscribe(
        [this](std::string_view option) { RestartAutosave(option); }));
    if (PlatformHandler* handler = PlatformManager::Handler())
        Keep(handler->PlatformRequestSave.Subscribe([this] { AutosaveAll(); }));
    if (!CanWriteSaves())
        ShowNotice(Localizer::Localize("cloud_notice_nothing_saved"));
}

// A phone has saved on its way to the background; a PC's window just closes.
void Autosave::OnApplicationQuit() {
    if (!PlatformManager::IsMobile())
        AutosaveAll();
}

bool Autosave::MaySave() const {
    return !menu.IsOpen() && !menu.FarmIsStale();
}

// Before the app goes to sleep or closes: the save is on the disk, and told, when this returns, so that
// the cloud's hand-over that follows takes it along.
void Autosave::AutosaveAll() {
    saver.WaitForWrites();
    if (saver.IsSaveOwed())
        RetryOwedSave();
    else if (MaySave())
        saver.SaveAll();
    saver.WaitForWrites();
}

void Autosave::RestartAutosave(std::string_view optionName) {
    if (optionName != CODE_OPTION && optionName != PROGRESS_OPTION)
        return;
    const bool savesCode = optionName == CODE_OPTION;
    const auto save = [this, savesCode] {
        if (saver.IsSaveOwed())
            RetryOwedSave();
        else if (MaySave())
            savesCode ? saver.SaveCode() : saver.SaveProgress();
    };
    (savesCode ? codeTimer : progressTimer) = OptionHolder::IsEnabled(optionName)
                                                  ? TimerManager::StartTimer(save, PERIOD_SECONDS, true)
                                                  : TimerManager::Handle();
}

// The notice of a failed save promises another try, also while the menu stays open over the farm. Half a
// save would leave the rest owed, so the whole farm is written.
void Autosave::RetryOwedSave() {
    if (!menu.FarmIsStale())
        saver.SaveAll();
}

void Autosave::ShowNotice(const std::u16string& message) {
    if (shownNotice.IsRunning())
        return;
    if (!notice)
        notice = AddPortCanvas(Owner(), "SaveFailedNotice", style::POPUP_ORDER).Add<CloudSaveNotice>();
    shownNotice = notice->ShowAsync(CloudSaveNotice::ELook::Warning, {}, message, {});
}

} // namespace qeld
