#pragma once

#include "docs/elements/video_audio_output.h"
#include "engine/canvas/widget.h"
#include "engine/scene/task.h"
#include "engine/video/video_player.h"

namespace qeld {

// A video on a page. It plays once when it has loaded, so that an open page neither repeats its sound nor
// keeps the frame rate up, and then offers a button that plays it again.
class VideoUI : public engine::Widget {
public:
    // Whether an enabled one is playing.
    static bool AnyPlaying();

    // Written as "file" or "file|fallback picture". A name without an extension is a clip below "Videos";
    // other names, and the fallback's, start from `basePath`. A failure is logged. Call it once.
    engine::Task<> Play(std::string reference, std::string basePath);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Show(engine::VideoClip clip);
    void AddReplayButton();
    void PlayFromStart();
    bool IsPlaying() const { return player && player->IsPlaying(); }

    static inline std::vector<const VideoUI*> active;

    std::optional<engine::VideoPlayer> player;
    // None for a silent video.
    std::optional<VideoAudioOutput> audio;
    engine::Ref<engine::Object> replayButton;
};

} // namespace qeld
