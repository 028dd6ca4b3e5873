/*
 * Shows achievements as rows in a scrolling list and calls back when the panel closes. Show
 * replaces all rows before it opens the panel, so the list reflects just the latest call. Titles
 * and descriptions are shown as they come in the row; only the word for a finished achievement is
 * looked up by key.
 */
#include "ui/service/service_achievements_panel.h"

#include "core/localization/localizer.h"
#include "engine/base/text/unicode.h"
#include "ui/widgets/templates.h"

#include <fmt/core.h>

#include <cmath>

namespace qeld {
namespace {

using namespace engine;

constexpr float PERCENT_WIDTH = 96;

} // namespace

std::u16string FormatPercent(double percent) {
    // Rounding comes before the test for a whole number, so 49.96 becomes 50 and prints as "50 %"
    // instead of "50.0 %". In the same way 0.12 prints as "0.1 %", and 0.04 as "0 %".
    const double tenths = std::round(percent * 10) / 10;
    const bool whole = std::fmod(tenths, 1) == 0;
    return engine::ToUtf16(whole ? fmt::format("{:.0f} %", tenths) : fmt::format("{:.1f} %", tenths));
}

void ServiceAchievementsPanel::OnCreated() {
    FullScreenPanel::OnCreated();
    list = &AddScrollList(Node(Frame()).Child("List").Flexible(Y)).GetRect();
}

void ServiceAchievementsPanel::Show(std::span<const ServiceAchievementRow> rows,
                                    std::function<void()> onClosed) {
    list->Owner().DestroyChildren();
    for (const ServiceAchievementRow& row : rows)
        AddRow(row);
    closed = std::move(onClosed);
    Open();
}

// Counts the list's direct children, so AddRow must add exactly one child per achievement.
size_t ServiceAchievementsPanel::RowCount() const {
    return list->Owner().Children().size();
}

void ServiceAchievementsPanel::AddRow(const ServiceAchievementRow& row) {
    const Node line =
        Node(*list).Child("Achievement").Row({.spacing = style::GAP, .alignment = Anchor::MiddleLeft});
    const Node text = line.Child("Text").Column({.spacing = 2, .expandWidth = true}).Flexible(X);
    AddPlainLabel(text.Child("Title"), {.size = style::BODY.size, .bold = true}).SetText(row.title);
    Label& description = AddPlainLabel(text.Child("Description"), style::NOTE, PortColor::MutedText);
    description.SetText(row.description);
    description.SetWrap(true);
    // The fixed width lines the right-aligned values up in a column, while the text beside them
    // takes the remaining width and wraps.
    Label& progress = AddPlainLabel(line.Child("Progress").Width(PERCENT_WIDTH), style::BODY,
                                    row.done ? PortColor::Accent : PortColor::Text, TextAlignment::Right);
    progress.SetText(row.done ? Localizer::Localize("service_achievement_done") : FormatPercent(row.percent));
}

void ServiceAchievementsPanel::OnClosed() {
    FullScreenPanel::OnClosed();
    // The callback is moved out before it runs, so it can call Show again without its new callback
    // being wiped.
    if (const std::function<void()> callback = std::exchange(closed, nullptr))
        callback();
}

} // namespace qeld
