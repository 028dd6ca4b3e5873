/*
 * Numbers the platforms by hand; no platform has the value 4.
 */
#pragma once

namespace qeld {

enum class EPlatform { Unknown = 0, Windows = 1, Mac = 2, Linux = 3, Android = 5, IPhonePlayer = 6 };

} // namespace qeld
