// The first three chapters: the farm and its drone, the first line of code, and running it until the farm
// holds enough hay for the first research.
#pragma once

#include "tutorial/script/chapter.h"

namespace qeld {

class CodeWindow;

// Greets the player, offers a tour, lets them look around and introduces the drone.
class TheFarmChapter final : public Chapter {
public:
    static const Part& FarmAlone();

    std::span<const Part* const> Parts() const override;
    bool Declined() const override { return declinedTour; }
    StepSequence Play(TutorialDirector& director) override;
    void LeaveBehindWhenSkipped(TutorialDirector& director) override;

private:
    bool declinedTour = false;
};

// The player opens "main" fullscreen and types harvest(), learning the completion list and, when harvest
// runs without its brackets, what the error says.
class FirstLineChapter final : public Chapter {
public:
    static const Part& FirstLineOnFarm();
    static const Part& FirstLineInEditor();

    std::span<const Part* const> Parts() const override;
    StepSequence Play(TutorialDirector& director) override;
    void LeaveBehindWhenSkipped(TutorialDirector& director) override;

private:
    static StepSequence ExplainError(TutorialDirector& director, engine::Ref<CodeWindow> main);
    static StepSequence TypeBrackets(TutorialDirector& director, engine::Ref<CodeWindow> main);
};

// The first run, in slow motion, then runs by hand until the farm holds 5 hay.
class RunChapter final : public Chapter {
public:
    static const Part& RunInEditor();
    static const Part& RunOnFarm();

    std::span<const Part* const> Parts() const override;
    StepSequence Play(TutorialDirector& director) override;

    // Ends when the farm holds `amount` hay, or when no program has run for a while.
    static StepSequence WaitForHay(TutorialDirector& director, int amount);
};

// Steps that more than one chapter takes.
struct SharedSteps {
    static const Part& LeavingEditor();
    // Asks the player to leave the fullscreen editor when it is still fullscreen shortly after a run started.
    static StepSequence LeaveFullscreen(TutorialDirector& director, engine::Ref<CodeWindow> main);
};

} // namespace qeld
