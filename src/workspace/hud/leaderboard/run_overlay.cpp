/*
 * Shows the running clock, the average of a series and the two speed buttons. OnCreated builds the
 * card inactive, and the object's active state is also the record of whether a run goes on.
 * StartLeaderboardRun shows the card, and Update copies the simulation's time into the labels. The
 * buttons change the simulation's time factor, which is read back each time and not stored here.
 */
#include "workspace/hud/leaderboard/run_overlay.h"

#include "core/localization/game_culture.h"
#include "core/localization/localizer.h"
#include "engine/base/text/format.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/templates.h"
#include "workspace/button_row.h"
#include "workspace/hud/leaderboard/leaderboard.h"

namespace qeld {
namespace {

using engine::TextAlignment;

constexpr float WIDTH = 420;
// From a factor of 1, eight presses lead to the upper limit: 2, 4, 8 and so on up to 256.
constexpr double SPEED_STEP = 2;
constexpr engine::TextFormat CLOCK{.font = engine::Font::Code, .size = 32};

// The slot stays while the button is hidden, so that the clock keeps its place.
ColoredButton& AddSpeedButton(engine::Node row, const std::string& name, Icon icon,
                              std::string_view tooltipKey) {
    const engine::Node slot = row.Child(name + "Slot").Fixed(engine::Vec2(style::MENU_BUTTON.height));
    ColoredButton& button = AddIconButton(slot.Child(name).Stretch(), icon, tooltipKey, style::MENU_BUTTON);
    ButtonRow::ExtendReach(button);
    return button;
}

std::u16string AverageText(const LeaderboardRuns& runs) {
    // Before the first run has ended there is no average, and dividing by the number of runs must
    // be avoided.
    if (runs.numLeaderboardRuns == 0)
        return engine::Format(Localizer::Localize("average_text2"), 0, std::u16string_view());
    // The share of the required total time, not of the runs: half of MIN_LEADERBOARD_TIME gives
    // 50. It is not capped, so a longer total gives more than 100.
    const double percentDone = runs.totalLeaderboardTime / LeaderboardRuns::MIN_LEADERBOARD_TIME * 100;
    return engine::Format(Localizer::Localize("average_text"), runs.numLeaderboardRuns,
                          StringFromTimeSpan(runs.totalLeaderboardTime / runs.numLeaderboardRuns),
                          FormatOneDecimal(percentDone, GameCulture::Current()));
}

} // namespace

void RunOverlay::OnCreated() {
    const engine::Node card = engine::Node(*this).Active(false).Width(WIDTH).Flexible(engine::X, 0);
    card.Column(
        {.spacing = style::SMALL_GAP, .padding = engine::Edges::All(style::GAP), .expandWidth = true});
    AddCard(card);

    // The children are added from left to right, and the time takes the width between the two
    // button slots.
    const engine::Node row = card.Child("Clock").Row({.alignment = engine::Anchor::MiddleCenter});
    ColoredButton& slower = AddSpeedButton(row, "Slower", Icon::Slower, "button_tooltip_slower");
    timeText =
        &AddPlainLabel(row.Child("Time").Flexible(engine::X), CLOCK, PortColor::Title, TextAlignment::Center);
    timeText->SetWrap(false);
    ColoredButton& faster = AddSpeedButton(row, "Faster", Icon::Faster, "button_tooltip_faster");
    averageText = &AddPlainLabel(card.Child("Average"), style::NOTE, PortColor::Text, TextAlignment::Center);

    // These are the buttons' own objects, not their slots, so hiding one leaves its slot in the
    // row.
    slowerButton = &slower.Owner();
    fasterButton = &faster.Owner();
    Keep(slower.OnClick().Subscribe([this] { SlowDown(); }));
    Keep(faster.OnClick().Subscribe([this] { SpeedUp(); }));
}

void RunOverlay::StartLeaderboardRun(bool showAverageText) {
    // The program sets the speed of a new attempt, whatever the buttons were left at.
    if (!IsRunning()) {
        // Runs that start while the overlay is already up skip this and keep the buttons as they
        // are.
        slowerButton->SetActive(true);
        fasterButton->SetActive(true);
    }
    averageText->Owner().SetActive(showAverageText);
    Owner().SetActive(true);
}

void RunOverlay::Update() {
    // Both texts are rewritten on each update, the average even while its label is hidden.
    timeText->SetText(StringFromTimeSpan(sim.GetCurrentTime()));
    averageText->SetText(AverageText(sim.leaderboard));
}

void RunOverlay::SpeedUp() {
    if (CanSpeedUp())
        sim.SetTimeFactor(sim.TimeFactor() * SPEED_STEP);
    // Going from 1 to 2 makes halving possible again, so the slower button returns.
    if (CanSlowDown())
        slowerButton->SetActive(true);
}

void RunOverlay::SlowDown() {
    if (CanSlowDown())
        sim.SetTimeFactor(sim.TimeFactor() / SPEED_STEP);
    // Read after the change: halving 2 gives 1, which hides the slower button.
    fasterButton->SetActive(CanSpeedUp());
    slowerButton->SetActive(CanSlowDown());
}

bool RunOverlay::CanSpeedUp() const {
    // Tests the result of the next step: 128 may still double to 256, but 256 may not.
    return sim.TimeFactor() * SPEED_STEP <= MAX_SPEEDUP;
}

bool RunOverlay::CanSlowDown() const {
    // Halving needs at least 2, so it cannot bring the factor below 1.
    return sim.TimeFactor() >= SPEED_STEP;
}

} // namespace qeld
