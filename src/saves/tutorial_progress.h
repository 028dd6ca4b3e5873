#pragma once

#include <set>
#include <string>
#include <string_view>

namespace qeld {

// How far the player of the loaded save got in the tutorial, and which once-only hints are used up. One
// lives in the game's run state.
struct TutorialState {
    // The chapter to run next, or TutorialProgress::Done.
    int mainSection = -1;
    // A new save starts the tutorial only where one can run: in the mobile layout, of a game that has one.
    bool canRun = false;
    std::set<std::string, std::less<>> doneTips;
};

// The tutorial state of the running game. It travels in the save as "main=<chapter>;done=<id>,<id>".
// Without a state in use, the tutorial is done and no hint is used up. Main thread only.
class TutorialProgress {
public:
    static constexpr int Done = -1;
    static constexpr std::string_view NewSavesOption = "tutorial for new saves";

    // The game hands in its state at the start of a run and null as that state goes.
    static void Use(TutorialState* state) { current = state; }
    static void Release(const TutorialState* state) {
        if (current == state)
            current = nullptr;
    }

    // The chapter to run next.
    static int MainSection() { return current ? current->mainSection : Done; }
    static bool MainDone() { return MainSection() == Done; }
    // No range check: a chapter outside the list finishes the tutorial when it is due.
    static void SetMainSection(int section) {
        if (current)
            current->mainSection = section;
    }

    // What is empty or does not parse means "done".
    static void Load(std::string_view serialized);
    static std::string Serialize();
    static void StartNewGame();
    // Later saves start without the tutorial too.
    static void FinishMain();

    static bool IsTipDone(std::string_view tip) { return current && current->doneTips.contains(tip); }
    static void MarkTipDone(std::string_view tip);

private:
    static inline TutorialState* current = nullptr;
};

} // namespace qeld
