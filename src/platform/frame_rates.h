#pragma once

#include <span>

// The frame rates that a phone's player can choose from, and the one in force.
namespace qeld::FrameRates {

inline constexpr int MINIMUM_RATE = 30;

// The minimum and every higher rate of the screen, ascending.
std::span<const int> Offered();

// The highest offered rate that is not above `rate`, or else the lowest.
int Resolve(int rate);

// Runs the frame loop at the resolved rate and asks the screen for it, now and whenever the app gets its
// focus back, since the system may have changed the display's mode meanwhile.
int Apply(int rate);

void ResetStatics();

} // namespace qeld::FrameRates
