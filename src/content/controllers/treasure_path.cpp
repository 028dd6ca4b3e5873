/*
 * Grows a treasure path as a list of neighbouring positions by random trial and undo. Build
 * alternates a step down with a random number of features on the new level; TryGenerateAndAdd runs
 * a generator, tests the steps it appended and drops them if one cannot be taken. The generators
 * share the growing path, whose last element is the current position. SpellPath turns the
 * differences between positions into letters.
 */
#include "content/controllers/treasure_path.h"

#include "content/catalogue/ground_so.h"
#include "engine/base/log.h"
#include "sim/grid/grid_manager.h"
#include "sim/simulation.h"

#include <algorithm>
#include <stdexcept>

namespace qeld {

using engine::Vec2i;
using engine::Vec3i;

namespace {

constexpr int MAX_ATTEMPTS = 10;
constexpr double WANDER_SHARE = 0.5;
constexpr double WANDER_OR_DOUBLE_BACK_SHARE = 0.8;
constexpr int MIN_LOOP_SIDE = 2;

// From the smallest farm with a map to the largest, a level gets more stretches with fewer repeats.
constexpr float SMALLEST_FARM = 4;
constexpr float LARGEST_FARM = 32;
constexpr float MOST_LOOPS = 10;
constexpr float FEWEST_LOOPS = 5;
constexpr float FEWEST_STRETCHES = 5;
constexpr float MOST_STRETCHES = 25;

// The path as it grows, and the generators that append steps to it.
class GenerationContext {
public:
    using PathGenerator = void (GenerationContext::*)();

    GenerationContext(GridManager& grid, Vec3i start)
        : grid(grid), random(grid.sim.randomWorldGen), size(grid.WorldSize()), path{start} {
        // 0 up to a width of 4 and 1 from 32 on. A width of 18 gives 0.5, hence 8 repeats (7.5
        // rounded up) and 15 stretches.
        const float largeness = std::clamp(
            (static_cast<float>(size.x) - SMALLEST_FARM) / (LARGEST_FARM - SMALLEST_FARM), 0.0f, 1.0f);
        maxLoops = static_cast<int>(std::ceil(std::lerp(MOST_LOOPS, FEWEST_LOOPS, largeness)));
        maxStretches = static_cast<int>(std::ceil(std::lerp(FEWEST_STRETCHES, MOST_STRETCHES, largeness)));
    }

    // For a depth of 4 the loop descends three times and the step after it makes the fourth
    // descent, so no features lie on the goal's level. The path is moved out, which uses up the
    // context.
    std::vector<Vec3i> Build(int depth) && {
        for (int level = 1; level < depth; ++level) {
            // Straight down first. If that block is refused, walk to a random cell of this level
            // and descend there, with a new cell for each attempt.
            if (!TryGenerateAndAdd(&GenerationContext::GenerateStepDown) &&
                !TryGenerateAndAdd(
                    &GenerationContext::GenerateCombined<&GenerationContext::GenerateToRandomTarget,
                                                         &GenerationContext::GenerateStepDown>,
                    MAX_ATTEMPTS)) {
                engine::LogError("Treasure Map: Failed to generate step down");
                return {};
            }
            for (int stretches = random.Next(1, maxStretches + 1); stretches > 0; --stretches) {
                if (!TryGenerateAndAdd(&GenerationContext::GenerateFeature, MAX_ATTEMPTS)) {
                    engine::LogError("Treasure Map: Failed to generate path feature");
                    return {};
                }
            }
        }
        TryGenerateAndAdd(&GenerationContext::GenerateStepDown);
        return std::move(path);
    }

private:
    // Keeps what the generator appends only if every step of it can be taken.
    bool TryGenerateAndAdd(PathGenerator generator, int attempts = 1) {
        const std::size_t accepted = path.size();
        for (; attempts > 0; --attempts) {
            (this->*generator)();
            if (CheckSteps(accepted))
                return true;
            path.resize(accepted);
        }
        return false;
    }

    // The steps from `first` on.
    bool CheckSteps(std::size_t first) const {
        return std::ranges::all_of(std::span(path).subspan(first),
                                   [&](Vec3i pos) { return CanStepThroughPosition(pos); });
    }

    // Nothing is written to the grid while the path grows, so the path may cross its own earlier
    // steps. Ground of an existing path or of a controller stops it, as does a missing block.
    bool CanStepThroughPosition(Vec3i pos) const {
        if (!grid.IsWithinBounds(pos))
            return false;
        const auto chunk = grid.ChunkAt(pos.z);
        const GroundSO* ground = chunk->GroundAt(pos).groundSo;
        return chunk->IsBlockPresent(pos) && ground && ground->controller.empty() && !IsPathGround(*ground);
    }

    int RandomAxis() { return random.Next(0, 2); }
    int RandomSign() { return random.Next(0, 2) != 0 ? 1 : -1; }

    // Appends the cells after the current one up to the target: from 2 to 5 it adds 3, 4 and 5.
    // Repeating the current cell would make a zero step, which LetterOf rejects.
    void WalkAlong(int axis, int coordinate) {
        for (Vec3i pos = path.back(); pos[axis] != coordinate;) {
            pos[axis] += coordinate > pos[axis] ? 1 : -1;
            path.push_back(pos);
        }
    }

    void GenerateToTarget(Vec2i target, int firstAxis) {
        WalkAlong(firstAxis, target[firstAxis]);
        WalkAlong(1 - firstAxis, target[1 - firstAxis]);
    }

    void GenerateStepDown() { path.push_back(path.back() + Vec3i(0, 0, 1)); }

    void GenerateToRandomTarget() {
        const int x = random.Next(0, size.x);
        const int y = random.Next(0, size.y);
        GenerateToTarget({x, y}, RandomAxis());
    }

    // The generators are template arguments so that the pair is itself a PathGenerator and is
    // accepted or dropped as a whole.
    template <PathGenerator One, PathGenerator Two>
    void GenerateCombined() {
        (this->*One)();
        (this->*Two)();
    }

    void GenerateBackAndForth() {
        const int axis = RandomAxis();
        const int length = random.Next(1, size[axis] / 2 + 1);
        const int from = path.back()[axis];
        // As length is at most half the side, one direction has room. On a side of 10 with length
        // 4, cell 3 must go up to 7, cell 7 down to 3, and cell 4 may go either way.
        const int direction = from < length ? 1 : from + length >= size[axis] ? -1 : RandomSign();
        WalkAlong(axis, from + direction * length);
        WalkAlong(axis, from);
    }

    void GenerateLoop() {
        const Vec2i start = path.back();
        Vec2i offset;
        for (int axis : {0, 1}) {
            offset[axis] = random.Next(MIN_LOOP_SIDE, std::max(size[axis] / 2, MIN_LOOP_SIDE));
            offset[axis] *= RandomSign();
        }
        const int firstAxis = RandomAxis();
        // Wrap brings a corner beyond the edge back in, but the walk does not cross the edge: on a
        // side of 10, 8 + 4 becomes 2, six steps back. Using the same first axis both times makes
        // a rectangle instead of retracing the way out.
        GenerateToTarget(grid.Wrap(start + offset), firstAxis);
        GenerateToTarget(start, firstAxis);
    }

    // The generator has to end where it began.
    void GenerateRepeatCopy(PathGenerator generator, int maxRepetitions) {
        const int repetitions = random.Next(1, maxRepetitions + 1);
        const auto first = std::ssize(path);
        (this->*generator)();
        // A separate copy, since a vector cannot insert a range of its own elements. A generator
        // that ended elsewhere would leave a jump between the repeats.
        const std::vector<Vec3i> once(path.begin() + first, path.end());
        for (int i = 1; i < repetitions; ++i)
            path.insert(path.end(), once.begin(), once.end());
    }

    void GenerateFeature() {
        const double choice = random.NextDouble();
        if (choice < WANDER_SHARE)
            GenerateToRandomTarget();
        else if (choice < WANDER_OR_DOUBLE_BACK_SHARE)
            GenerateRepeatCopy(&GenerationContext::GenerateBackAndForth, maxLoops / 2);
        else
            GenerateRepeatCopy(&GenerationContext::GenerateLoop, maxLoops);
    }

    GridManager& grid;
    RandomStream& random;
    const Vec2i size;
    int maxLoops;
    int maxStretches;
    std::vector<Vec3i> path;
};

char16_t LetterOf(Vec3i step) {
    constexpr std::array<std::pair<Vec3i, char16_t>, 5> LETTERS{
        {{{-1, 0, 0}, u'W'}, {{1, 0, 0}, u'E'}, {{0, -1, 0}, u'S'}, {{0, 1, 0}, u'N'}, {{0, 0, 1}, u'D'}}};
    for (const auto& [direction, letter] : LETTERS) {
        if (step == direction)
            return letter;
    }
    throw std::logic_error("Treasure map path step is not a cardinal direction");
}

} // namespace

bool IsPathGround(const GroundSO& ground) {
    return ground.objectName == "treasure_path" || ground.objectName == "treasure_goal";
}

std::vector<Vec3i> GeneratePath(GridManager& grid, Vec3i start, int depth) {
    return GenerationContext(grid, start).Build(depth);
}

// A path of n positions gives n - 1 letters; an empty path or a lone start gives an empty string.
std::u16string SpellPath(std::span<const Vec3i> path) {
    std::u16string letters;
    for (std::size_t i = 1; i < path.size(); ++i)
        letters += LetterOf(path[i] - path[i - 1]);
    return letters;
}

} // namespace qeld
