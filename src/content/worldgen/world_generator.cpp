/*
 * Generates chunks from seeds and finds features for `jump`. GenerateChunk works out the chunk's
 * place in the loop, lets each feature take its turn in list order, and fills what is left with
 * dirt. JumpToFeature clears the grid and requests chunks with its targets passed along, then
 * reads the recorded boxes to see how deep to dig. The start of the current loop lives in the
 * grid's ground data and carries over from one chunk to the next.
 */
#include "content/worldgen/world_generator.h"

#include "content/catalogue/resource_manager.h"
#include "content/grid_square.h"
#include "content/worldgen/feature_context.h"
#include "content/worldgen/features/simple_features.h"
#include "content/worldgen/features/strata_features.h"
#include "engine/base/log.h"
#include "engine/base/ranges.h"
#include "script/values/execute_exception.h"
#include "sim/farm.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr int CHUNK_EXTENT = GroundData::CHUNK_EXTENT;
constexpr std::uint32_t CHUNK_SEED_OFFSET = 100;
constexpr std::uint32_t FEATURE_SEED_STEP = 1000;
constexpr int JUMP_ATTEMPTS = 6;
constexpr int CHUNKS_SEARCHED_PER_ATTEMPT = 3;

// In the order in which they run.
const std::vector<const GroundFeature*>& GetGroundFeatures() {
    // Both statics are built once, on the first call, so the catalogue has to be loaded by then.
    // The grassland feature leads whatever its priority.
    static const DummyGrasslandFeature grasslandFeature;
    static const auto features = [] {
        std::vector<const GroundFeature*> all{&grasslandFeature};
        std::ranges::copy(ResourceManager::GetAllGroundFeatures(), std::back_inserter(all));
        return all;
    }();
    return features;
}

std::string NamesOf(JumpTargets features) {
    std::string names;
    for (const GroundFeature* feature : features)
        names += (names.empty() ? "" : ", ") + feature->name;
    return names;
}

} // namespace

WorldGenerator::WorldGenerator(GridManager& grid, WorldGenSettings settings)
    : grid(grid), settings(std::move(settings)) {}

std::shared_ptr<GroundData::Chunk> WorldGenerator::GenerateChunk(int chunkIndex,
                                                                 JumpTargets droneJumpTargets) {
    const auto chunk = std::make_shared<GroundData::Chunk>(chunkIndex, grid.WorldSize());
    // Runs even when the underground is not generated, so the loop start advances either way.
    const int loopedChunkIndex = AdvanceLoopTo(chunkIndex);
    if (settings.generateUnderground)
        RunFeatures(*chunk, loopedChunkIndex, droneJumpTargets);

    const auto dirt = GroundData::Ground::Of(*ResourceManager::GetGround("dirt"));
    // A tile without a groundSo is one that no feature wrote, so this has to follow RunFeatures.
    std::ranges::replace_if(
        chunk->tiles, [](const GroundData::Ground& tile) { return !tile.groundSo; }, dirt);
    chunk->blockPresence.SetAll(true);
    grid.controllers.pyramid.ClearOldPyramids();
    return chunk;
}

int WorldGenerator::GetChunkLoopSize() const {
    // Starting from 1 keeps the modulo operations on this size valid when no research is bought.
    int size = 1;
    for (const GroundFeature* feature : GetGroundFeatures()) {
        const std::string& research = feature->associatedUnlockForGroundLoop;
        if (!research.empty() && grid.farm.IsUnlocked(research))
            size = std::max(size, feature->LoopSizeNeeded());
    }
    return size;
}

// Answers the chunk's place in its loop.
int WorldGenerator::AdvanceLoopTo(int chunkIndex) {
    const int size =
        IsLeaderboard() ? static_cast<int>(settings.leaderboardFeatures.size()) : GetChunkLoopSize();
    int& loopStart = grid.groundData.currentGroundLoopStart;
    // A chunk that fills a gap in the store can lie in an earlier loop.
    const int place = ((chunkIndex - loopStart) % size + size) % size;
    // Places count from the stored start, so a change of size takes effect from the current loop.
    // With size 4 and start 5, chunk 11 has place 2 and moves the start to 9. Chunk 3 also has
    // place 2, but its loop began at 1, so the start stays at 5.
    loopStart = std::max(loopStart, chunkIndex - place);
    return place;
}

WorldGenerator::Turn WorldGenerator::TurnOnFarm(const GroundFeature& feature, int loopedChunkIndex,
                                                JumpTargets targets) const {
    // Research and lists come first, so even a target is skipped where they do not admit it.
    const std::string& research = feature.associatedUnlockForGroundLoop;
    if ((!research.empty() && !grid.farm.IsUnlocked(research)) || !feature.AdmitsChunk(loopedChunkIndex))
        return Turn::Skipped;
    // These two could take the room that the pyramid needs.
    const auto isPyramid = [](const GroundFeature* target) { return IsAnyOf<PyramidFeature>(*target); };
    if (std::ranges::any_of(targets, isPyramid) && IsAnyOf<MushroomFeature, TreasureMapFeature>(feature))
        return Turn::Skipped;
    return engine::Contains(targets, &feature) ? Turn::Certain : Turn::ByChance;
}

WorldGenerator::Turn WorldGenerator::TurnOnLeaderboard(const GroundFeature& feature,
                                                       int loopedChunkIndex) const {
    const auto place = static_cast<std::size_t>(loopedChunkIndex);
    // Compares addresses, so the settings must point to the same objects as the feature list. `at`
    // throws if a list is too short for the place.
    if (&feature == settings.leaderboardFeatures.at(place))
        return Turn::Certain;
    // Features tied to loop research stay out here, bought or not, unless they are the one listed
    // for this place.
    const bool runs = feature.associatedUnlockForGroundLoop.empty() &&
                      feature.AdmitsChunk(settings.pretendedFeatureChunks.at(place));
    return runs ? Turn::ByChance : Turn::Skipped;
}

void WorldGenerator::RunFeatures(GroundData::Chunk& chunk, int loopedChunkIndex, JumpTargets targets) {
    const int chunkIndex = GroundData::ChunkIndexOf(chunk.startingDepth);
    // Unsigned arithmetic lets the sum wrap around without undefined behavior, even for a negative
    // ground seed.
    const std::uint32_t chunkSeed = static_cast<std::uint32_t>(chunkIndex) +
                                    static_cast<std::uint32_t>(grid.groundSeed) + CHUNK_SEED_OFFSET;
    // Decides which features run, apart from the generator that they draw from, so the number of
    // draws inside one feature does not affect the rolls of the next.
    engine::Random rolls(chunkSeed);
    FeatureContext context(grid, chunk, (chunkIndex - loopedChunkIndex) * CHUNK_EXTENT);

    std::uint32_t featureSeed = chunkSeed;
    for (const GroundFeature* feature : GetGroundFeatures()) {
        // Advances before any skip, so a feature keeps its seed whether or not those ahead of it
        // run. For a chunk seed of 102 the list gets 1102, 2102 and so on.
        featureSeed += FEATURE_SEED_STEP;
        const Turn turn = IsLeaderboard() ? TurnOnLeaderboard(*feature, loopedChunkIndex)
                                          : TurnOnFarm(*feature, loopedChunkIndex, targets);
        if (!feature->enabled || turn == Turn::Skipped)
            continue;
        // The context is shared by the whole loop, so the depth stays set for the features that
        // follow in this chunk.
        if (turn == Turn::Certain && IsLeaderboard() && !settings.pretendedChunkDepths.empty())
            context.pretendedChunkDepth =
                settings.pretendedChunkDepths.at(static_cast<std::size_t>(loopedChunkIndex));

        context.random = engine::Random(featureSeed);
        engine::CallLogged([&] {
            // A Certain turn takes no roll. The return leaves the lambda, and the loop goes on
            // with the next feature.
            if (turn == Turn::ByChance && rolls.NextDouble() > feature->GetProbability(context))
                return;
            // An empty list of boxes is still recorded; just nullopt leaves no entry.
            if (auto boxes = feature->Generate(context))
                chunk.features.push_back({feature, std::move(*boxes)});
        });
    }
}

std::optional<int> WorldGenerator::GetFirstChunkWhereFeatureSpawns(const GroundFeature& feature) const {
    const int size = GetChunkLoopSize();
    // Searches one full loop from the first chunk that is still covered. With size 8, first
    // covered chunk 6 and a feature at place 3, the answer is 11, since 11 % 8 is 3.
    const int firstCovered = std::max(GroundData::ChunkIndexOf(grid.maxUncoveredDepth) + 1, 0);
    for (int chunkIndex = firstCovered; chunkIndex < firstCovered + size; ++chunkIndex) {
        if (feature.AdmitsChunk(chunkIndex % size))
            return chunkIndex;
    }
    return std::nullopt;
}

void WorldGenerator::JumpToFeature(JumpTargets features, int jumpPadding) {
    std::vector<int> candidates;
    for (const GroundFeature* feature : features) {
        if (const auto chunkIndex = GetFirstChunkWhereFeatureSpawns(*feature))
            candidates.push_back(*chunkIndex);
    }
    // Must stay ahead of ClearGrid, so that a failed request leaves the world as it was.
    if (candidates.empty())
        throw ExecuteException("error_non_jumpable_unlock");

    int generated = 0;
    for (int attempt = 1; attempt <= JUMP_ATTEMPTS; ++attempt) {
        // The candidates were found before the first clear and serve all attempts, so each one
        // begins at the nearest of them.
        grid.ClearGrid(true, std::ranges::min(candidates), features);
        const int surface = grid.maxUncoveredDepth;
        for (int i = 0; i < CHUNKS_SEARCHED_PER_ATTEMPT; ++i) {
            ++generated;
            const std::optional<int> top = FindTopOfFeature(features, GroundData::ChunkIndexOf(surface) + i);
            if (!top)
                continue;
            engine::LogInfo("JumpToFeature: Found '{}' with {} clear and {} generated chunks.",
                            NamesOf(features), attempt, generated);
            // Never digs to less than the surface: with top 50, padding 5 and surface 48, the
            // depth is 48, not 45.
            for (engine::Vec2i cell : CellsByColumn(grid.WorldSize()))
                grid.ClearGround(cell, std::max(*top - jumpPadding, surface), false);
            return;
        }
    }
    // Running out of attempts is logged, not thrown, and the last cleared world remains.
    engine::LogError("JumpToFeature: Failed to jump to feature '{}' (with {} clear and {} generated chunks)",
                     NamesOf(features), JUMP_ATTEMPTS, generated);
}

std::optional<int> WorldGenerator::FindTopOfFeature(JumpTargets features, int chunkIndex) {
    const auto chunk = grid.ChunkAt(chunkIndex * CHUNK_EXTENT, features);
    // Takes the first target recorded in the chunk, even if a later one lies higher.
    const auto found = std::ranges::find_if(chunk->features, [&](const GeneratedFeature& entry) {
        return engine::Contains(features, entry.feature);
    });
    if (found == chunk->features.end()) {
        engine::LogInfo("JumpToFeature: Could not find features '{}' in generated chunk @ {}",
                        NamesOf(features), chunk->startingDepth);
        return std::nullopt;
    }
    // A vein that placed no block leaves a box that never grew, and that box lowers no minimum.
    const int nowhere = BoundingBoxInt::ReverseMaxBounds().min.z;
    int top = nowhere;
    for (const BoundingBoxInt& box : found->bounds)
        top = std::min(top, box.min.z);
    // Still `nowhere` if the list was empty or none of its boxes grew.
    if (top != nowhere)
        return top;
    engine::LogInfo("JumpToFeature: Feature '{}' has no bounding volumes in chunk @ {}", NamesOf(features),
                    chunk->startingDepth);
    return std::nullopt;
}

} // namespace qeld
