#include "menus/title/title_farm.h"

#include "engine/scene/time.h"

#include <numbers>

namespace qeld {
namespace {

constexpr float HOVER_REACH = 5;
// On an upright tablet the room is much higher than the column is wide.
constexpr float SIDE_OVERHANG = 100;
constexpr double HOVER_SECONDS = 5;

} // namespace

void TitleFarm::AddTo(engine::Node room) {
    const engine::Edges inset{-SIDE_OVERHANG, HOVER_REACH, -SIDE_OVERHANG, HOVER_REACH};
    room.Child("Farm").Stretch(inset).With<TitleFarm>().AddIcon("Sprites/TitleFarm");
}

void TitleFarm::Update() {
    const double phase = 2 * std::numbers::pi * engine::Time::UnscaledNow() / HOVER_SECONDS;
    GetRect().SetAnchoredPosition({0, HOVER_REACH * std::sin(phase)});
}

} // namespace qeld
