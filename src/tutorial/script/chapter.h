// One chapter of the main tutorial: the parts its bubble rests in, and its script.
#pragma once

#include "tutorial/script/step_sequence.h"
#include "tutorial/step/step_records.h"

#include <span>

namespace qeld {

class TutorialDirector;

class Chapter {
public:
    virtual ~Chapter() = default;

    virtual std::span<const Part* const> Parts() const = 0;
    // The player declined the rest of the tutorial inside this chapter.
    virtual bool Declined() const { return false; }
    virtual StepSequence Play(TutorialDirector& director) = 0;
    // Puts the game where the chapter would have left it, for a player who skips it.
    virtual void LeaveBehindWhenSkipped(TutorialDirector& /*director*/) {}
};

} // namespace qeld
