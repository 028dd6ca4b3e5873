/*
 * Moves, turns and animates canvas objects a little in each Update, and works out where a scaled
 * object's corners would rest. The bobbing adds only its own change to the position, while the
 * spin sets the whole rotation from the one found on enabling.
 */
#include "ui/widgets/motions.h"

#include "engine/base/files/assets.h"
#include "engine/base/math/random.h"
#include "engine/canvas/draw/image.h"
#include "engine/scene/time.h"

namespace qeld {
namespace {

using namespace engine;

constexpr float SHORTEST_PERIOD = 0.01f;
constexpr float FULL_TURN = 360;
constexpr double FRAMES_PER_SECOND = 30;
constexpr std::string_view PICTURE_EXTENSION = ".png";

Quat AboutZ(float degrees) {
    return AngleAxis(degrees, {0, 0, 1});
}

} // namespace

void HoverMotion::Configure(const Settings& value) {
    settings = value;
    // Update divides by the period, so it must not be zero.
    settings.period = std::max(settings.period, SHORTEST_PERIOD);
    phase = settings.randomizePhase ? Random().NextFloat() : 0;
}

void HoverMotion::Update() {
    const double now = settings.unscaledTime ? Time::UnscaledNow() : Time::Now();
    // The remainder is taken in double, so a long running time costs no precision in the float.
    // With period 3 and phase 0, 0.75 s gives a quarter turn: full offset and no tilt.
    const float angle = 2 * PI * static_cast<float>(std::fmod(now / settings.period + phase, 1));
    Apply(settings.amplitude * std::sin(angle), settings.tiltAngle * std::cos(angle));
}

void HoverMotion::Apply(float offset, float tilt) {
    RectTransform& rect = GetRect();
    // Going from offset 12 to 9 moves the object by -3, which leaves other movement intact.
    // Apply(0, 0) takes the rest back out.
    rect.SetAnchoredPosition(rect.AnchoredPosition() +
                             Vec2(0, offset - std::exchange(appliedOffset, offset)));
    if (tilt != appliedTilt)
        rect.SetLocalRotation(rect.LocalRotation() * AboutZ(tilt - std::exchange(appliedTilt, tilt)));
}

void SpinMotion::OnEnable() {
    rest = GetRect().LocalRotation();
    angle = 0;
}

void SpinMotion::Update() {
    angle += degreesPerSecond * (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    // Keeps the angle within one turn for both directions: 370 becomes 10, and -10 becomes 350.
    angle -= FULL_TURN * std::floor(angle / FULL_TURN);
    GetRect().SetLocalRotation(rest * AboutZ(angle));
}

void SpinMotion::OnDisable() {
    GetRect().SetLocalRotation(rest);
}

void ImgFrameAnimator::LoadAnim(Image& image, std::string_view animName) {
    FrameAnim& anim = frameAnims.emplace_back(FrameAnim{image, {}, Time::Now()});
    const std::string folder = fmt::format("Gifs/{}", animName);
    for (const std::string& file : Assets::ListFiles(folder)) {
        if (file.ends_with(PICTURE_EXTENSION))
            anim.sprites.push_back(
                LoadSprite(folder + "/" + file.substr(0, file.size() - PICTURE_EXTENSION.size())));
    }
}

size_t ImgFrameAnimator::FrameAt(double elapsedSeconds, size_t frameCount) {
    // `frameCount` must not be zero. With 12 frames, one second gives 30 % 12 = frame 6.
    return SaturatingCast<size_t>(RoundHalfToEven(elapsedSeconds * FRAMES_PER_SECOND)) % frameCount;
}

void ImgFrameAnimator::Update() {
    // Entries without frames must go before FrameAt divides by their count.
    std::erase_if(frameAnims, [](const FrameAnim& anim) { return !anim.image || anim.sprites.empty(); });
    for (const FrameAnim& anim : frameAnims)
        anim.image->SetSprite(anim.sprites[FrameAt(Time::Now() - anim.startTime, anim.sprites.size())]);
}

std::array<Vec2, 4> RestingCorners(const RectTransform& rect, const RectTransform& owner) {
    std::array<Vec2, 4> corners = rect.WorldCorners();
    const Vec2 scale = owner.LocalScale();
    const Vec2 origin = owner.Position();
    // A zero scale cannot be undone, so the corners then stay as they are. Otherwise, with origin
    // 100 and scale 0.9, a corner at 118 goes back to 120.
    if (scale.x != 0 && scale.y != 0) {
        for (Vec2& corner : corners)
            corner = origin + (corner - origin) / scale;
    }
    return corners;
}

} // namespace qeld
