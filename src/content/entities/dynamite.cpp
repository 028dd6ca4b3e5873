/*
 * Spreads an explosion's energy through the ground block by block and clears what it reaches.
 * Explode drives an Explosion, whose Run hands each block that gives way to a callback. Without
 * collecting, that callback clears the block at once, so the spread goes on through ground already
 * changed; with collecting, the blocks are only listed, and ClearAndCollect clears them once the
 * spread is over.
 */
#include "content/entities/dynamite.h"

#include "content/catalogue/ground_so.h"
#include "content/feedback.h"
#include "sim/farm.h"
#include "sim/simulation.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <queue>

namespace qeld {

using engine::Vec2i;
using engine::Vec3i;

namespace {

constexpr float EXPLOSION_UPGRADE_BASE = 1.3f;

// The spread of one explosion, breadth first.
class Explosion {
public:
    Explosion(GridManager& grid, Vec3i origin, float fullEnergy, float spread)
        : grid(grid), origin(origin), fullEnergy(fullEnergy), spread(spread) {}

    void Show(Vec3i block, float crumblePushAngle) const {
        PlayEffect(grid.sim, {.effect = VFXType::explosion,
                              .localPos = GridManager::CellToLocal(block),
                              .crumblePushAngle = crumblePushAngle});
        PlaySound(grid.sim, SoundEffectType::Explosion, block);
    }

    // Calls `onReached` for every block that is there and that the energy suffices for.
    void Run(const std::function<void(Vec3i)>& onReached) {
        AddEnergy(origin, fullEnergy);
        for (; !pending.empty(); pending.pop()) {
            const Vec3i block = pending.front();
            const auto chunk = grid.ChunkAt(block.z);
            const GridManager::Ground ground = chunk->GroundAt(block);
            // With 1000 arriving at a hardness of 50, 950 is left, and a spread of 0.2 passes 190
            // to each neighbour.
            float energy = energies.at(KeyOf(block)) - static_cast<float>(ground.hardness);
            if (energy >= 0 && chunk->IsBlockPresent(block)) {
                // Checked before onReached, which may clear the block and the charge on it. The
                // origin is left out because it starts with full energy and Explode has already
                // shown it.
                if (block != origin && SetsOffCharge(block, *ground.groundSo))
                    energy = fullEnergy;
                onReached(block);
            }
            // Energy also passes through a block that is not there; it stops where none is left.
            if (energy * spread > 0)
                PassOn(block, energy * spread);
        }
    }

private:
    std::int64_t KeyOf(Vec3i block) const {
        const Vec2i size = grid.WorldSize();
        // Unique within the world's bounds: in a world of 10 by 10, block (3, 2, 1) has the key (1
        // * 10 + 2) * 10 + 3 = 123. Starting from a 64-bit z keeps the products out of int.
        return (std::int64_t{block.z} * size.y + block.y) * size.x + block.x;
    }

    // A block is queued only once, so what reaches it after its turn is lost.
    void AddEnergy(Vec3i block, float energy) {
        const auto [entry, isNew] = energies.try_emplace(KeyOf(block), 0.0f);
        entry->second += energy;
        if (isNew)
            pending.push(block);
    }

    void PassOn(Vec3i block, float energy) {
        for (Vec3i neighbor : Neighboring3DPositions(block)) {
            if (neighbor.z >= 0 && grid.IsWithinBounds(neighbor))
                AddEnergy(neighbor, energy);
        }
    }

    bool SetsOffCharge(Vec3i block, const GroundSO& ground) const {
        if (SweeperController::IsCounter(ground))
            return true;
        // Dynamite stands on the top block, so reaching a deeper block of the same column does not
        // set it off.
        const bool carriesDynamite = grid.CellAt(block).depth == block.z && grid.GetEntity<Dynamite>(block);
        if (!carriesDynamite && !SweeperController::IsMine(ground))
            return false;
        Show(block, 0);
        return true;
    }

    GridManager& grid;
    const Vec3i origin;
    const float fullEnergy;
    const float spread;
    // What has arrived at each block so far. Entries stay after the block's turn, which keeps it
    // from being queued again and lets the spread end.
    boost::unordered_flat_map<std::int64_t, float> energies;
    std::queue<Vec3i> pending;
};

// All drops are taken before anything caves in, since what caves in drops nothing.
void ClearAndCollect(GridManager& grid, Vec3i origin, std::span<const Vec3i> reached) {
    ItemBlock drops;
    for (Vec3i block : reached) {
        grid.ClearGround(block, block.z, true, [&](Vec3i cleared, const GroundSO& ground) {
            if (cleared != origin)
                drops.Add(ground.GetDrops(grid.farm));
        });
    }
    for (Vec3i block : reached)
        grid.ClearGroundWithCaveins(block, block.z);
    grid.farm.CollectItems(drops, GridManager::CellToLocal(origin), {});
}

} // namespace

float Dynamite::GetExplosionEnergy(const Farm& farm) {
    // The first unlock gives the base energy and each later one multiplies it by 1.3: three
    // unlocks make 1000 * 1.3 * 1.3 = 1690.
    const int upgrades = std::max(farm.NumUnlocked("dynamite") - 1, 0);
    return BASE_EXPLOSION_ENERGY * std::pow(EXPLOSION_UPGRADE_BASE, static_cast<float>(upgrades));
}

void Dynamite::Explode(GridManager& grid, Vec3i pos, float explosionEnergy, float explosionSpread,
                       bool collectDrops, float crumblePushAngle) {
    Explosion explosion(grid, pos, explosionEnergy, explosionSpread);
    explosion.Show(pos, crumblePushAngle);
    if (!collectDrops) {
        explosion.Run([&](Vec3i block) { grid.ClearGroundWithCaveins(block, block.z); });
        return;
    }
    std::vector<Vec3i> reached;
    explosion.Run([&](Vec3i block) { reached.push_back(block); });
    ClearAndCollect(grid, pos, reached);
}

void Dynamite::OnDig(Drone& /*drone*/, ItemBlock& drops, double& ops) {
    // The cost is capped at actionOps, and the dug block's own drops are withheld.
    ops = std::min(sim.actionOps, ops);
    drops.Clear();
    Explode(Grid(), Grid().CellAt(Pos()).TopBlock(), GetExplosionEnergy(*sim.farm));
}

void Dynamite::OnFullyGrown() {
    if (SweeperController::IsCounter(*Grid().GroundAt(Pos()).groundSo))
        Grid().controllers.sweeper.ClearAndScorePuzzle(Pos(), Grid().CellAt(Pos()).depth - 1, true);
}

} // namespace qeld
