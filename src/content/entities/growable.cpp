/*
 * Grows a plant with one timer rather than with work in every frame. grownPercent is the share
 * grown up to growStart, and the time since then divided by growTime gives the rest. A change of
 * speed first banks the share at the old speed with StopGrowing, then calls UpdateGrowTime, then
 * ScheduleGrow for what remains. Grow ends this path, either from the timer or at once. Harvest
 * works out the yield and takes the plant off the grid.
 */
#include "content/entities/growable.h"

#include "content/catalogue/ground_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/level_factor.h"
#include "script/values/sequences.h"
#include "sim/farm.h"
#include "sim/simulation.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld {

using engine::Vec2i;
using engine::Vec3;

namespace {

constexpr float SEEDLING_SCALE = 0.1f;
constexpr double EXTRA_SPEED_WHEN_SOAKED = 4;
constexpr double SECONDS_SAVED_PER_FERTILIZER = 2;
constexpr int COMPANION_RANGE = 3;
constexpr double COMPANION_FACTOR = 5;

// The catalogue never changes once loaded, so the kinds are looked up once rather than for every plant.
const std::array<const EntitySO*, Growable::COMPANION_KINDS.size()>& CompanionEntities() {
    static const auto kinds = [] {
        std::array<const EntitySO*, Growable::COMPANION_KINDS.size()> found{};
        std::ranges::transform(Growable::COMPANION_KINDS, found.begin(), &ResourceManager::GetEntity);
        return found;
    }();
    return kinds;
}

} // namespace

Growable::~Growable() {
    // The timer's callback holds a bare this, so it must not fire once the plant is gone.
    growTimer.Stop();
}

void Growable::OnRestart() {
    Entity::OnRestart();
    ChooseGoo();
    if (objectSO->canHaveCompanion)
        ChooseCompanion();
    RestartGrowth();
}

void Growable::OnFree() {
    StopGrowing();
}

void Growable::UpdateFarmObject() {
    if (!isGrown && GrowTimeFactor() != prevGrowTimeFactor)
        TryScheduleGrow();
}

float Growable::InitialGrowthScale() const {
    return SEEDLING_SCALE;
}

double Growable::GrowTimeFactor() const {
    // Dry ground gives 1, a water volume of 0.25 gives 1/2 and a volume of 1 gives 1/5.
    return 1 / (EXTRA_SPEED_WHEN_SOAKED * Grid().CellAt(Pos()).waterVolume + 1);
}

double Growable::GrownPercent() const {
    if (isGrown || growTime == Duration{})
        return 1;
    return grownPercent + (sim.CurrentTime() - growStart) / growTime;
}

void Growable::RestartGrowth() {
    isGrown = false;
    growTimer.Stop();
    growStart = sim.CurrentTime();
    const float spread = objectSO->growTimeDeviationPercent;
    // With a spread of 0.2, a draw of 0 gives 0.8 and a draw of 0.5 gives 1.
    randomFactor = spread * static_cast<float>(sim.randomVarious.NextDouble()) * 2 + 1 - spread;
    UpdateGrowTime();
    // A plant that takes no time is ripe at once.
    grownPercent = growTime == Duration{} ? 1 : 0;
    ScheduleGrow();
}

void Growable::UpdateGrowTime() {
    prevGrowTimeFactor = GrowTimeFactor();
    growTime = Duration::FromSeconds(prevGrowTimeFactor * objectSO->meanGrowTime * randomFactor);
}

void Growable::TryScheduleGrow() {
    if (isGrown)
        return;
    StopGrowing();
    UpdateGrowTime();
    ScheduleGrow();
}

void Growable::ScheduleGrow() {
    // A plant that is half grown when its grow time falls from 10 s to 4 s has 2 s left.
    const Duration remaining = growTime * (1 - grownPercent);
    if (remaining <= Duration{}) {
        Grow();
        return;
    }
    growTimer = sim.StartTimer([this] { Grow(); }, remaining);

    // A half grown plant with an initial scale of 0.1 starts at 0.55. The lower bound matters
    // because SetValues can bring a negative share, which lengthens the wait but must not shrink
    // the plant any further.
    const float size = std::lerp(InitialGrowthScale(), 1.0f, static_cast<float>(std::max(grownPercent, 0.0)));
    scaling = {objectSO->verticalGrowth ? Vec3(1, 1, size) : Vec3(size), Vec3(1), remaining,
               sim.CurrentTime() + remaining};
}

void Growable::StopGrowing() {
    growTimer.Stop();
    // Must come before growStart moves, or the growth since then would be lost.
    grownPercent = GrownPercent();
    growStart = sim.CurrentTime();
}

void Growable::Grow() {
    const auto keepAlive = shared_from_this(); // Ripening can be the end of a plant.
    // Set before OnFullyGrown, so that a subclass finds the plant ripe there.
    isGrown = true;
    scaling.end = Vec3(1);
    scaling.endTime = sim.CurrentTime();
    OnFullyGrown();
    UpdateNeighbors();
}

void Growable::Instagrow() {
    if (isGrown)
        return;
    const auto keepAlive = shared_from_this();
    StopGrowing();
    Grow();
    scaling.endTime = sim.CurrentTime();
}

void Growable::Fertilize(int number) {
    weird = true;
    if (isGrown)
        return;
    StopGrowing();
    UpdateGrowTime();
    // One dose on a plant of 10 s adds 2 / 10 = 0.2. The gain is a share of the current grow time,
    // which is why UpdateGrowTime comes first.
    const double gained = Duration::FromSeconds(SECONDS_SAVED_PER_FERTILIZER * number) / growTime;
    grownPercent = std::min(1.0, grownPercent + gained);
    TryScheduleGrow();
}

void Growable::ToggleWeird() {
    bool healed = false;
    const auto flip = [&](Growable& plant) {
        plant.weird = !plant.weird;
        plant.ChooseGoo();
        healed = healed || !plant.weird;
    };
    flip(*this);
    for (Growable* neighbor : Grid().GetNeighbors<Growable>(Pos())) {
        if (neighbor && neighbor->objectSO->canBeWeird)
            flip(*neighbor);
    }
    if (healed)
        sim.UnlockAchievement("HEALER");
}

void Growable::ChooseGoo() {
    gooIndex = sim.randomVarious.Next(static_cast<int>(objectSO->gooMeshes.size()) - 1);
}

void Growable::ChooseCompanion() {
    const GridManager& grid = Grid();
    // In a world of one cell every offset wraps to the plant itself and the search would never
    // end, so a world one row high takes its first draw.
    const bool takesFirstDraw = grid.WorldSize().y == 1;
    // Draws until an offset fits: at most 3 steps away, counted along both axes together, so (1,
    // -2) fits and (2, 2) does not. On a small farm an offset can wrap back to the plant's own
    // cell, which is refused as well.
    for (bool accepted = false; !accepted;) {
        const int dx = sim.randomPoly.Next(-COMPANION_RANGE, COMPANION_RANGE + 1);
        const int dy = sim.randomPoly.Next(-COMPANION_RANGE, COMPANION_RANGE + 1);
        // About half the draws lie out of range, and those need no wrapping.
        if (!takesFirstDraw && std::abs(dx) + std::abs(dy) > COMPANION_RANGE)
            continue;
        companionPos = grid.Wrap(Pos() + Vec2i(dx, dy));
        accepted = takesFirstDraw || companionPos != Pos();
    }
    std::size_t kind = 0;
    // Needs a kind of another name in COMPANION_KINDS, or it would not end.
    do
        kind = static_cast<std::size_t>(sim.randomPoly.Next(std::ssize(COMPANION_KINDS)));
    while (COMPANION_KINDS[kind] == objectSO->objectName);
    companionType = CompanionEntities()[kind];
}

bool Growable::HasCompanion() const {
    const Entity* standingThere = companionType ? Grid().GetEntity(companionPos) : nullptr;
    return standingThere && standingThere->objectSO->objectName == companionType->objectName;
}

Value Growable::GetCompanion() const {
    if (!companionType)
        return Value::None();
    return PyTuple::From({Value::Asset(companionType), PyTuple::From(companionPos)});
}

double Growable::YieldFactor() const {
    const double companionFactor =
        HasCompanion() ? COMPANION_FACTOR * BoostFactor(sim.farm->NumUnlocked("polyculture")) : 1;
    const double groundFactor = Grid().GroundAt(Pos()).groundSo->yieldMultiplierForGrowables;
    return Entity::YieldFactor() * companionFactor * groundFactor;
}

ItemBlock Growable::GetYield() const {
    return YieldAt(YieldFactor());
}

ItemBlock Growable::YieldAt(double factor) const {
    if (objectSO->dropAmount <= 0 || objectSO->dropItemId < 0)
        return {};
    const double amount = objectSO->dropAmount * factor;
    if (!weird)
        return DropsOf(amount);
    // Of 5, 3 stay the plant's own item and 2 turn weird; rounding one half up and the other down
    // keeps a whole amount intact.
    ItemBlock items = DropsOf(std::ceil(amount / 2));
    items.AddItem(StringIds::WeirdSubstanceItemId, std::floor(amount / 2));
    return items;
}

ItemBlock Growable::DropsWithWeird(double amount, double weirdAmount) const {
    ItemBlock items = DropsOf(amount - weirdAmount);
    items.AddItem(StringIds::WeirdSubstanceItemId, weirdAmount);
    return items;
}

HarvestResult Growable::Harvest() {
    // The yield is worked out while the plant still stands on its cell. One that is not
    // Harvestable is removed all the same but gives nothing.
    HarvestResult result{Harvestable() ? GetHarvestYield() : ItemBlock(), {}};
    Grid().RemoveEntity(Pos(), true);
    // Only the stars of the effects need the companion, and a farm without decorations shows none.
    HarvestEffects(sim.ShowsDecorations() && HasCompanion());
    return result;
}

void Growable::GetMeshes(std::vector<MeshInstance>& output) const {
    Entity::GetMeshes(output);
    AddGooOnCell(output);
}

void Growable::AddGooOnCell(std::vector<MeshInstance>& output) const {
    // Goo lies on the cell itself, unturned and at full size, even while the plant moves or grows.
    if (weird)
        AddGoo(output, Transform(Grid().CellToLocal(Pos()), GridDirection::North));
}

void Growable::AddGoo(std::vector<MeshInstance>& output, const engine::Mat4& transform) const {
    if (weird)
        output.push_back({objectSO->gooMeshes.at(static_cast<std::size_t>(gooIndex)), transform});
}

std::string Growable::ToSerializeString() const {
    return fmt::format("{},grown percent = {}", Entity::ToSerializeString(), GrownPercent());
}

void Growable::SetValues(const Values& values) {
    StopGrowing();
    // A missing or unreadable value keeps the share that StopGrowing has just banked. A value of 1
    // or more ripens a growing plant at once through TryScheduleGrow, while a ripe plant stays
    // ripe whatever the value.
    grownPercent = NumberIn(values, "grown percent").value_or(grownPercent);
    TryScheduleGrow();
}

} // namespace qeld
