// Plays the device's key-feedback plug-in: every touch that lands below the keyboard's top edge ticks (a
// vibration) and sounds its key going down, and sounds it coming up when the finger lifts.
#pragma once

#include <vector>

namespace qeld::engine {

class AudioSystem;
class Device;
class Input;

class KeyFeedbackPlayer {
public:
    void Step(const Input& input, Device& device, AudioSystem& audio);

private:
    // The touches that went down on the keyboard and are not lifted yet.
    std::vector<int> onKeys;
};

} // namespace qeld::engine
