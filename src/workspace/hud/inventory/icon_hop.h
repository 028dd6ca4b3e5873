#pragma once

#include <optional>

namespace qeld {

// Times the squash-and-stretch hop with which an item's icon greets a gain. Times are in seconds.
class IconHop {
public:
    struct Pose {
        float stretch = 1; // taller by this factor, and as much narrower
        float lift = 0;

        bool operator==(const Pose&) const = default;
    };

    // A large gain stretches further. A loss does nothing, nor does a gain in the middle of a hop.
    void OnCountChanged(double oldCount, double newCount, double now);
    Pose PoseAt(double now) const;

private:
    std::optional<double> startTime;
    float peakStretch = 1;
};

} // namespace qeld
