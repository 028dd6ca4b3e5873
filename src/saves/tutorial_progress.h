#pragma once

#include <set>
#include <string>
#include <string_view>

namespace qeld {

// How far the player of the loaded save got in the tutorial, and which once-only hints are used up. It
// travels in the save as "main=<chapter>;done=<id>,<id>". Main thread only.
class TutorialProgress {
public:
    static constexpr int Done = -1;
    static constexpr std::string_view NewSavesOption = "tutorial for new saves";

    // The chapter to run next.
    static inline int MainSection = Done;
    static bool MainDone() { return MainSection == Done; }

    // A new save starts the tutorial only where one can run: in the mobile layout, of a game that has one.
    static void ResetStatics(bool tutorialCanRun = false);

    // What is empty or does not parse means "done".
    static void Load(std::string_view serialized);
    static std::string Serialize();
    static void StartNewGame();
    // Later saves start without the tutorial too.
    static void FinishMain();

    static bool IsTipDone(std::string_view tip) { return doneTips.contains(tip); }
    static void MarkTipDone(std::string_view tip) { doneTips.emplace(tip); }

private:
    static inline bool canRun = false;
    static inline std::set<std::string, std::less<>> doneTips;
};

} // namespace qeld
