#pragma once

#include <vector>

// The frame rates that a phone's player can choose from, and the one in force.
namespace qeld::FrameRates {

inline constexpr int MINIMUM_RATE = 30;

// The minimum and every higher rate of the screen, ascending.
std::vector<int> Offered();

// The highest offered rate that is not above `rate`, or else the lowest.
int Resolve(int rate);

// Runs the frame loop at the resolved rate, asks the screen for it, and returns it. The platform manager of
// the run keeps it, to ask again whenever the app regains focus.
int Apply(int rate);

// For when the app gets its focus back: the system may have changed the display's mode meanwhile.
void AskScreenAgain(int rate);

} // namespace qeld::FrameRates
