#pragma once

#include <boost/describe/enum.hpp>

namespace qeld {

// Every one-shot sound that any part of the game can ask for. Tables name them as spelled here.
BOOST_DEFINE_ENUM_CLASS(SoundEffectType, HarvestGrass, HarvestBush, HarvestTree, HarvestCarrot,
                        HarvestPumpkin, HarvestSunflower, HarvestCactus, HarvestTreasureChest, Plant, Till,
                        PickUpItem, UseWater, UseFertilizer, SwapPlants, SpawnMaze, DinosaurEatApple,
                        DinosaurDie, Unlock, ButtonHovered, ButtonPressed, DigDirt, DigRock, DigPumpkin,
                        DigMushroom, DigOre, PlaceBlock, HarvestBamboo, CorrectSweeperReveal,
                        PyramidCompleted, VoxelHoverChanged, TooltipAppeared, StopCodeExecution, ClearCalled,
                        PlaceDynamite, DigIntoSweeperMine, CodeError, Explosion, AvalancheStart,
                        AvalancheCollision, CosmeticUnlock)

inline constexpr int NUM_SOUND_EFFECT_TYPES = static_cast<int>(SoundEffectType::CosmeticUnlock) + 1;

} // namespace qeld
