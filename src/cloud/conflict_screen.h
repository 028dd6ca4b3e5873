#pragma once

#include "cloud/saves_reading.h"
#include "cloud/version_card.h"
#include "cloudsave/records/conflict.h"
#include "ui/panels/full_screen_panel.h"

#include <vector>

namespace qeld {

class KeepConfirmation;
class SnapScrollRect;

// Lets the player choose between versions of the saves that disagree: one card per version, the suggested
// one first and marked, and one Keep button for the chosen card, which asks once more before it answers.
// Back and Escape never leave it: a choice must be made, or the caller cancels it. One instance serves
// every conflict of a run, one at a time.
class ConflictScreen : public FullScreenPanel {
public:
    static constexpr float LANDSCAPE_KEEP_MIN_WIDTH = 461;
    static constexpr float ACROSS_CARD_FRACTION = 0.46f;
    // Two cards of the least width side by side, with the list's spacing and padding.
    static constexpr float WIDE_FROM = 2 * VersionCard::MIN_WIDTH + 60;

    ConflictScreen() : FullScreenPanel("cloud_conflict_title", {.wideFrom = WIDE_FROM}) {}

    // None at once when a choice is pending or there is nothing to choose; ends with TaskCancelled when the
    // token is cancelled while the player chooses.
    engine::Task<cloudsave::SharedSave> ChooseAsync(cloudsave::SharedConflict conflict,
                                                    engine::CancellationToken token = {});

    const std::vector<cloudsave::SharedSave>& Versions() const { return versions; }
    size_t ChosenPosition() const { return chosen; }
    const std::vector<engine::Ref<VersionCard>>& Cards() const { return cards; }
    KeepConfirmation& Confirmation() const { return *confirmation; }

    // The width of each card across a list whose room is `width`.
    static float CardWidth(float width, float spacing, size_t versions, bool across);

protected:
    void OnCreated() override;
    void OnLayoutChanged() override;
    void OnBack() override {}
    float ContentWidth(bool wide) const override;
    void LateUpdate() override;

private:
    void Show(const std::vector<SavesReading>& readings, size_t suggested);
    void Choose(size_t position);
    void PressKeep();
    SnapScrollRect& AddList(engine::Node node, bool across);
    SnapScrollRect* ListInUse() const;
    void FitTheTallestCard(SnapScrollRect& list);

    std::vector<engine::Ref<VersionCard>> cards;
    std::vector<cloudsave::SharedSave> versions;
    std::vector<VersionCard::Content> contents;
    size_t chosen = 0;
    std::optional<engine::CompletionSource<cloudsave::SharedSave>> pending;
    engine::Vec2 laidOutFor{-1};
    int fitPasses = 0;
    std::optional<EShape> fittedShape;

    engine::Ref<engine::Label> message;
    engine::Ref<engine::Label> countLine;
    engine::Ref<engine::Object> summaryStacked;
    engine::Ref<engine::Object> summaryRow;
    engine::Ref<SnapScrollRect> down;
    engine::Ref<SnapScrollRect> across;
    engine::Ref<SimpleButton> keep;
    engine::Ref<engine::Object> keepRow;
    engine::Ref<KeepConfirmation> confirmation;
};

} // namespace qeld
