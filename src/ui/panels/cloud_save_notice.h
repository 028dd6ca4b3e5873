#pragma once

#include "engine/scene/task.h"
#include "ui/panels/cloud_save_popup.h"

namespace qeld {

namespace engine {
class Label;
}

// A notice with one button, which its caller awaits. Screens under it leave the back key alone by asking
// the WindowStack.
class CloudSaveNotice : public CloudSavePopup {
public:
    using CloudSavePopup::CloudSavePopup;

    enum class ELook { Warning, Info, Plain };

    // An empty text is left out. The task ends when the notice closes, is shown anew or is destroyed, so no
    // caller waits for ever; its result says whether it was closed.
    engine::Task<bool> ShowAsync(ELook look, std::u16string_view headline, std::u16string_view body,
                                 std::u16string_view note);

protected:
    void OnCreated() override;
    void OnClosed() override { closed.SetResult(true); }
    void OnDestroy() override { closed.SetResult(false); }

private:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> headlineLabel;
    engine::Ref<engine::Label> bodyLabel;
    engine::Ref<engine::Label> noteLabel;
    engine::CompletionSource<bool> closed;
};

} // namespace qeld
