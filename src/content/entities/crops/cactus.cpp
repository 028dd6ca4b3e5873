/*
 * Pays for patches of cacti that stand in order of size. Harvest lets Pop spread through sorted
 * neighbours and then removes what was popped, while GetYield counts a sorted patch without
 * changing anything. The size is drawn into the cell, which holds it from planting until ripening.
 * Ripening and swapping also check whether the whole field is sorted backwards.
 */
#include "content/entities/crops/cactus.h"

#include "sim/grid/grid_manager.h"
#include "sim/simulation.h"

#include <algorithm>
#include <ranges>

namespace qeld {

using engine::Vec2i;

namespace {

constexpr int NO_NUMBER = -1;

} // namespace

void Cactus::OnRestart() {
    // The cell keeps the number until a cactus ripens, so that replanting cannot fish for a better one.
    int& cellNumber = Grid().CellAt(Pos()).cactusNumber;
    if (cellNumber == NO_NUMBER)
        cellNumber = sim.randomCactus.Next(SIZE_COUNT);
    number = cellNumber;
    plantTime = sim.CurrentTime();
    Growable::OnRestart();
}

void Cactus::OnFullyGrown() {
    // Releases the size, so the next cactus planted here draws a new one.
    Grid().CellAt(Pos()).cactusNumber = NO_NUMBER;
    CheckWrongOrderAchievement();
}

void Cactus::OnSwapped() {
    CheckWrongOrderAchievement();
}

Cactus* Cactus::CactusAt(Vec2i pos) const {
    Entity* entity = Grid().GetEntity(pos);
    return entity && entity->objectSO == objectSO ? static_cast<Cactus*>(entity) : nullptr;
}

std::array<Cactus*, 4> Cactus::LevelNeighbors() const {
    std::array<Cactus*, 4> neighbors{};
    std::ranges::transform(Neighboring4Positions(Pos()), neighbors.begin(), [&](Vec2i pos) {
        Cactus* cactus = CactusAt(pos);
        return cactus && cactus->pos3.z == pos3.z ? cactus : nullptr;
    });
    return neighbors;
}

bool Cactus::IsSorted() const {
    // A missing neighbour passes, an unripe one fails. Size 4 needs 4 or more to the north and
    // east and 4 or less to the south and west.
    const auto inOrder = [](const Cactus* low, const Cactus* high) {
        return !low || !high || (low->Harvestable() && high->Harvestable() && low->number <= high->number);
    };
    const auto [north, east, south, west] = LevelNeighbors();
    return Harvestable() && inOrder(this, north) && inOrder(this, east) && inOrder(south, this) &&
           inOrder(west, this);
}

HarvestResult Cactus::Harvest() {
    HarvestResult result{{}, sim.CurrentTime() - plantTime};
    // Gathered and paid for before the first removal, because the spread reads neighbours from the
    // grid. An unripe cactus goes alone and pays nothing.
    const std::vector<Cactus*> popped = Harvestable() ? Pop() : std::vector{this};
    if (Harvestable())
        result.items = GetDrops(popped);
    for (const Cactus* cactus : popped) {
        cactus->HarvestEffects(false);
        Grid().RemoveEntity(cactus->Pos(), true);
    }
    return result;
}

// Depth first. The harvest goes on from a cactus only when all its neighbours are sorted.
std::vector<Cactus*> Cactus::Pop() {
    std::vector<Cactus*> popped;
    std::vector<Cactus*> pending{this};
    while (!pending.empty()) {
        Cactus* cactus = pending.back();
        pending.pop_back();
        // Marked when first taken, so a cactus queued by several neighbours counts once. Entries
        // may be null.
        if (!cactus || std::exchange(cactus->isPopped, true))
            continue;
        popped.push_back(cactus);
        const auto neighbors = cactus->LevelNeighbors();
        // A cactus out of order makes the neighbour it clashes with unsorted too, so a harvest
        // begun there takes it alone. The reversed order puts north on top of the stack.
        if (std::ranges::all_of(neighbors, [](const Cactus* next) { return !next || next->IsSorted(); }))
            pending.insert(pending.end(), neighbors.rbegin(), neighbors.rend());
    }
    return popped;
}

ItemBlock Cactus::GetYield() const {
    if (!IsSorted())
        return {};
    const int width = Grid().WorldSize().x;
    std::vector<bool> seen(Grid().Cells().size());
    std::vector<const Cactus*> sorted;
    const auto visit = [&](const Cactus* cactus) {
        if (!cactus)
            return;
        // A proxy into the bits, not a copy, so the assignment below marks the cell.
        auto wasSeen = seen[static_cast<std::size_t>(cactus->pos3.x + cactus->pos3.y * width)];
        if (!wasSeen && cactus->IsSorted())
            sorted.push_back(cactus);
        wasSeen = true;
    };
    visit(this);
    // By index, as visit appends to the vector during the loop and may reallocate it.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        std::ranges::for_each(sorted[i]->LevelNeighbors(), visit);
    return GetDrops(sorted);
}

ItemBlock Cactus::GetDrops(std::span<const Cactus* const> cacti) const {
    const auto count = static_cast<double>(cacti.size());
    const auto weirdCount = static_cast<double>(std::ranges::count_if(cacti, &Cactus::IsWeird));
    // At factor 1, five cacti give 5 * 5 = 25; with three of them weird the second amount is
    // floor(1.5 * 5) = 7.
    const double perCactus = YieldFactor() * count;
    return DropsWithWeird(perCactus * count, std::floor(weirdCount / 2 * perCactus));
}

void Cactus::GetMeshes(std::vector<MeshInstance>& output) const {
    const bool outOfOrder = Harvestable() && !IsSorted();
    output.push_back({objectSO->meshes.at(number + (outOfOrder ? SIZE_COUNT : 0)), GetTransform()});
    AddGooOnCell(output);
}

bool Cactus::IsFieldSortedBackwards() const {
    const auto fallsTowards = [&](const Cactus& cactus, Vec2i pos) {
        if (!Grid().IsWithinBounds(pos))
            return true;
        const Cactus* next = CactusAt(pos);
        return next && next->pos3.z == cactus.pos3.z && next->number <= cactus.number;
    };
    // East and north suffice, as each adjacent pair is then compared once. An empty or unripe cell
    // fails the whole field; equal sizes pass.
    return std::ranges::all_of(Grid().Cells(), [&](const GridManager::Cell& cell) {
        const Cactus* cactus = CactusAt(cell.pos);
        return cactus && cactus->Harvestable() && fallsTowards(*cactus, cell.pos + Vec2i(1, 0)) &&
               fallsTowards(*cactus, cell.pos + Vec2i(0, 1));
    });
}

void Cactus::CheckWrongOrderAchievement() const {
    if (sim.RecordsAchievements() && IsFieldSortedBackwards())
        sim.UnlockAchievement("WRONG_ORDER");
}

} // namespace qeld
