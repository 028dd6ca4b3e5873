/*
 * Builds a small card with a coloured program on it and moves it to where it is told to stand.
 * StandOn turns a screen point into a place, and MoveTo chooses between a jump and a glide by two
 * clocks, arrival and glided. Update advances these in unscaled time and moves the window while it
 * glides.
 */
#include "menus/title/title_code_window.h"

#include "editor/markup/code_markup.h"
#include "engine/scene/time.h"
#include "engine/scene/tween.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/motions.h"
#include "ui/widgets/templates.h"

namespace qeld {

using engine::Node;
using engine::Vec2;

namespace {

constexpr float GLIDE_SECONDS = 0.4f;
constexpr float ARRIVAL_SECONDS = 0.5f;
constexpr float LONGEST_STEP = 1.0f / 30;
constexpr float SAME_PLACE = 0.25f;

constexpr float HEADER_HEIGHT = 44;
constexpr float RIM = 6;
constexpr std::u16string_view PROGRAM = u"while True:\n    harvest()\n    move(North)";

bool SameSpot(Vec2 a, Vec2 b) {
    return glm::distance(a, b) <= SAME_PLACE;
}

} // namespace

void TitleCodeWindow::OnCreated() {
    const Node window = Node(*this).At(engine::Anchor::LowerCenter, {}, SIZE);
    window.Add<HoverMotion>(HoverMotion::Settings{.amplitude = 4, .period = 4, .tiltAngle = 1});
    AddCard(window, PortColor::WindowFrame, style::CORNER);

    const Node header = window.Child("Header").Top(HEADER_HEIGHT);
    AddIcon(header.Child("Icon").At(engine::Anchor::MiddleLeft, {style::GAP, 0}, Vec2(26)), Icon::Run,
            PortColor::Accent);
    AddPlainLabel(header.Child("Name").Stretch({.left = 46}), {.size = 19, .bold = true}, PortColor::Title)
        .SetText(u"main");

    const Node page =
        window.Child("Page").Stretch({.left = RIM, .bottom = RIM, .right = RIM, .top = HEADER_HEIGHT});
    AddPanel(page, [](const ColorTheme& theme) { return theme.code.background; }, style::CORNER - RIM / 2);
    engine::Label& code =
        AddPlainLabel(page.Child("Code").Stretch(style::GAP), {.font = engine::Font::Code, .size = 21});
    Keep(ThemeManager::OnThemeChanged(
        [&code](const ColorTheme& theme) { code.SetText(SyntaxColor2(PROGRAM, SyntaxPalette::Of(theme))); }));
}

void TitleCodeWindow::StandOn(Vec2 screenPoint) {
    const engine::RectTransform& parent = *GetRect().ParentRect();
    const engine::Rect area = parent.LocalRect();
    // Measured from the middle of the parent's bottom edge, to match the LowerCenter anchor. In a
    // parent reaching from (-400, -300) to (400, 300), the local point (50, -100) becomes (50,
    // 200).
    MoveTo(parent.ToLocal(screenPoint) - Vec2(area.Center().x, area.min.y));
}

void TitleCodeWindow::Update() {
    // The cap keeps one long frame from swallowing the glide, which so takes about 12 frames at
    // least.
    const float step = std::min(engine::Time::UnscaledDeltaTime(), LONGEST_STEP);
    if (glided) {
        const float share = engine::Clamp01((*glided += step) / GLIDE_SECONDS);
        MoveRest(engine::Lerp(glideFrom, target, engine::EaseOutCubic(share)));
        // Ends the arrival along with the glide, so that later moves jump again.
        if (share == 1)
            glided = arrival = std::nullopt;
    } else if (arrival && (*arrival += step) > ARRIVAL_SECONDS) {
        arrival.reset();
    }
}

void TitleCodeWindow::MoveTo(Vec2 place) {
    // Compares the new place with the one from the call before, so a waiting window needs two
    // calls in a row with nearly the same place before it glides. A glide under way starts afresh
    // from where the window is when its target moves.
    const bool holdsStill = SameSpot(std::exchange(target, place), place);
    if (!rest || (!glided && !arrival))
        MoveRest(place);
    else if (glided ? !holdsStill : holdsStill && !SameSpot(*rest, place))
        StartGlide();
}

void TitleCodeWindow::StartGlide() {
    glideFrom = *rest;
    glided = 0;
}

void TitleCodeWindow::MoveRest(Vec2 place) {
    // Only the difference is added, which preserves the hover's offset: with rest at 100 and the
    // window hovering at 103, a move to 120 puts it at 123.
    GetRect().SetAnchoredPosition(GetRect().AnchoredPosition() + place - rest.value_or(Vec2(0)));
    rest = place;
}

} // namespace qeld
