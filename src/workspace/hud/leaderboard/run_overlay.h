#pragma once

#include "engine/canvas/node.h"

namespace qeld::engine {
class Label;
}

namespace qeld {

class MainSim;

// The clock of a run on a second farm, between two buttons that halve and double the speed of time.
// Its object is active while such a run goes on.
class RunOverlay : public engine::Widget {
public:
    static constexpr double MAX_SPEEDUP = 256;

    explicit RunOverlay(MainSim& sim) : sim(sim) {}

    bool IsRunning() const { return Owner().IsActive(); }
    // A series of runs also shows its average.
    void StartLeaderboardRun(bool showAverageText);
    void RemoveOverlay() { Owner().SetActive(false); }

    void SpeedUp();
    void SlowDown();

protected:
    void OnCreated() override;
    void Update() override;

private:
    bool CanSpeedUp() const;
    bool CanSlowDown() const;

    MainSim& sim;
    engine::Label* timeText = nullptr;
    engine::Label* averageText = nullptr;
    engine::Object* slowerButton = nullptr;
    engine::Object* fasterButton = nullptr;
};

} // namespace qeld
