#pragma once

#include "driver/game_driver.h"
#include "engine/base/math/random.h"

#include <deque>
#include <string>

namespace qeld {

// Does to the running game, in a seeded order, whatever hands can do to a device. The seed fixes its choices
// but not how far the farm's thread gets in a frame, so a failure may take a few runs to come back.
class Monkey {
public:
    Monkey(GameDriver& game, int seed) : game(game), random(seed) {}

    // One gesture, key or turn of events. Returns the number of frames that it took.
    int Act();

    // What it did last, a line each, oldest first.
    std::string Trail() const;

    // Whether a frame is rasterised now and then.
    bool draws = true;

private:
    using Vec2 = engine::Vec2;

    struct Habit {
        std::string_view name;
        int weight;
        void (Monkey::*act)();
    };
    static const Habit HABITS[];

    void TapWidget();
    void TapAnywhere();
    void DoubleTap();
    void Hold();
    void DragWidget();
    void DragAnywhere();
    void Pinch();
    void UseMouse();
    void LeaveFingerDown();
    void PressKey();
    void TypeCode();
    void PasteProgram();
    void RunProgram();
    void OpenPage();
    void Idle();
    void Rotate();
    void Resize();
    void VisitBackground();
    void VisitMenu();
    void OpenSettings();
    void PlugInDevices();
    void VisitTheSlots();
    void FindTheWayBack();
    void Look();
    void Restart();
    void FollowTheTutorial();

    const Habit& ChooseHabit();
    bool Chance(double probability) { return random.NextDouble() < probability; }
    template <class Choices>
    const auto& Pick(const Choices& choices) {
        return choices[random.Next(static_cast<int>(std::size(choices)))];
    }
    Vec2 AnyPoint();
    Vec2 AnyOffset();
    // A point at which a pointer reaches a `Handler`, or any point when none is in reach.
    template <class Handler>
    Vec2 PointOnA();
    void Note(std::string line);

    GameDriver& game;
    engine::Random random;
    std::deque<std::string> trail;
};

} // namespace qeld
