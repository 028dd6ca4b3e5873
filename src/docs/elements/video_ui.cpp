/*
 * Loads a clip away from the main thread, shows it as an image with a replay button on top, and
 * keeps its sound in step with it. Play awaits the clip and hands it to Show, which creates the
 * player before the button and the first run that use it. From then on Update moves picture and
 * sound until the player stops, and the button begins the next run. `active` lists the enabled
 * widgets, which is all that AnyPlaying looks at.
 */
#include "docs/elements/video_ui.h"

#include "core/localization/localizer.h"
#include "docs/elements/picture.h"
#include "engine/base/files/assets.h"
#include "engine/base/log.h"
#include "engine/canvas/widgets/button.h"
#include "engine/scene/time.h"

namespace qeld {

using engine::Color;
using engine::VideoClip;

namespace {

constexpr float REPLAY_BUTTON_SIZE = 88;
constexpr float REPLAY_ICON_INSET = 20;
// It lies on the video, so no theme's colours would be sure to stand out.
const Color REPLAY_BUTTON_COLOR = Color::Rgb(0x10141F, 0.7f);

// For any thread.
std::shared_ptr<VideoClip> OpenVideo(const std::string& path) {
    // An exception from reading or decoding ends here as a null pointer, which sends Play on to
    // the fallback picture.
    try {
        return std::make_shared<VideoClip>(engine::Assets::ReadBytes(Localizer::FindShipped(path)));
    } catch (const std::exception& failure) {
        engine::LogError("VideoUI: Failed to play video: {}: {}", path, failure.what());
        return nullptr;
    }
}

} // namespace

bool VideoUI::AnyPlaying() {
    return std::ranges::any_of(active, &VideoUI::IsPlaying);
}

engine::Task<> VideoUI::Play(std::string reference, std::string basePath) {
    // Without a bar rfind gives npos, and substr(0, npos) is the whole reference. "a.ogv|b.png"
    // splits into "a.ogv" and "b.png".
    const size_t bar = reference.rfind('|');
    const std::string video = reference.substr(0, bar);
    const std::string fallback = bar == reference.npos ? "" : reference.substr(bar + 1);

    // "intro" becomes "Videos/intro.ogv", while "../clips/a.ogv" with the base "docs/en" becomes
    // "docs/clips/a.ogv".
    const bool isResource = !engine::Path(video).has_extension();
    const std::string path = isResource
                                 ? "Videos/" + video + ".ogv"
                                 : (engine::Path(basePath) / video).lexically_normal().generic_string();
    if (isResource && !engine::Assets::Exists(path)) {
        engine::LogError("VideoUI: Couldn't load video resource '{}'", video);
        co_return;
    }
    // The lambda holds its own copy of the path, so the worker shares no string with this
    // coroutine.
    const std::shared_ptr<VideoClip> clip = co_await engine::RunOnWorker([path] { return OpenVideo(path); });
    if (clip)
        Show(std::move(*clip));
    else if (!fallback.empty())
        Owner().Add<ImageLoader>().Show(fallback, basePath);
}

void VideoUI::Show(VideoClip clip) {
    player.emplace(std::move(clip));
    Owner().Add<engine::RawImage>(player->Picture());
    AddReplayButton();
    PlayFromStart();
    MarkOwnLayout();
}

void VideoUI::AddReplayButton() {
    const engine::Node button = engine::Node(*this).Child("Replay").At(engine::Anchor::MiddleCenter, {},
                                                                       engine::Vec2(REPLAY_BUTTON_SIZE));
    button.AddImage("Sprites/Circle", REPLAY_BUTTON_COLOR);
    button.Child("Icon").Stretch(REPLAY_ICON_INSET).AddIcon("Sprites/Icons/Restart");
    Keep(button.Add<engine::Button>().clicked.Subscribe([this] { PlayFromStart(); }));
    replayButton = button.GetObject();
}

// Each run with sound gets a new VideoAudioOutput, whose cursor starts at 0 again.
void VideoUI::PlayFromStart() {
    player->Play();
    if (const std::optional<engine::SoundTrack>& track = player->Clip().Sound())
        audio.emplace(*track);
    replayButton->SetActive(false);
}

void VideoUI::Update() {
    if (!IsPlaying())
        return;
    if (audio)
        audio->Follow(player->Time());
    player->Advance(engine::Time::DeltaTime());
    // The run has just ended with this step, so the sound goes and the button returns in the same
    // frame.
    if (!player->IsPlaying()) {
        audio.reset();
        replayButton->SetActive(true);
    }
}

void VideoUI::OnEnable() {
    active.push_back(this);
}

// A paused widget's player still counts as playing, so leaving `active` is what keeps AnyPlaying
// from reporting it. Player and sound are kept for when it is enabled again.
void VideoUI::OnDisable() {
    std::erase(active, this);
    if (audio)
        audio->Pause();
}

void VideoUI::OnDestroy() {
    audio.reset();
}

} // namespace qeld
