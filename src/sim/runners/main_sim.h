#pragma once

#include "engine/base/event.h"
#include "engine/base/singleton.h"
#include "engine/base/threads/concurrent_queue.h"
#include "sim/research_levels.h"
#include "sim/runners/farm_hover.h"
#include "sim/runners/leaderboard_runs.h"
#include "sim/runners/main_sim_ports.h"
#include "sim/runners/threaded_runner.h"

#include <set>
#include <span>
#include <string>
#include <vector>

namespace qeld {

class Farm;
class Program;
struct CallStackEntry;

// The player's farm: it runs on a thread of its own, and every screen reaches it through here.
//
// The methods are for the main thread and take the lock themselves. Before the first SetupSim they
// answer as for a farm with nothing on it. During a run on a second farm they concern that farm.
class MainSim final : public ThreadedRunner, public engine::Singleton<MainSim> {
public:
    struct WorldHit {
        engine::Vec3 blockPosition;
        engine::Vec3 hitPosition;
    };

    // The output is mirrored into a file in `dataFolder`, unless that is empty.
    explicit MainSim(const std::filesystem::path& dataFolder = {});
    ~MainSim() override;

    // Replaces the farm, and ends whatever ran on the old one.
    void SetupSim(std::vector<std::string> unlocks, const ItemBlock& items, bool resetUnlocks);
    // Once per frame, before the farm is drawn. Both times are in seconds.
    void Frame(float deltaTime, double time);
    bool FinishSimulationStretch() override;

    // Does nothing while a program runs. The window to show is that of the program's file.
    void StartMainExecution(std::shared_ptr<const Program> program, bool stepByStep);
    void StopMainExecution();
    void NextExecutionStep();
    bool StepByStepMode() const;
    void SetStepByStepMode(bool stepByStep) override;
    bool IsExecuting() const;
    bool IsPaused() const;
    // The main drone's variable, printed.
    std::optional<std::u16string> EvaluateName(std::u16string_view name) const;
    // None while no program runs.
    std::optional<std::vector<CallStackEntry>> GetCallStack() const;

    bool IsUnlocked(std::string_view name) const;
    int NumUnlocked(std::string_view name) const;
    UnlockLevels GetUnlocks() const;
    // The farm's items and the level of each name, all from one moment and without allocating. While the
    // farm's thread is busy each hold of the lock may wait for one of its steps, so a frame asks once.
    ItemBlock ReadItemsAndLevels(std::span<const std::string_view> names, std::span<int> levels) const;
    std::set<std::string, std::less<>> GetUnlockedKeywords() const;
    ItemBlock GetUnlockCost(const UnlockSO& unlock) const;
    // Neither does anything during a run on a second farm.
    bool UnlockOrUpgrade(const UnlockSO& unlock);
    void ResetUnlocksToMax();
    // From any thread. A coming frame unlocks and announces it.
    void UnlockHat(const HatSO& hat);

    double GetNumItem(int itemId) const;
    ItemBlock GetInventory() const;
    Duration GetCurrentTime() const;
    engine::Vec2i GetWorldSize() const;

    // What a save keeps. It is always of the player's own farm, also while that is parked.
    struct Progress {
        std::vector<std::string> unlocks;
        ItemBlock items;
    };
    Progress GetProgress() const;

    // Whether a second farm is shown in place of the player's.
    bool IsSimulating() const;
    // Brings the player's farm back, if it is parked.
    void RestoreMainSim();

    // Call it every frame, and show the tooltip that it answers, or hide it for none.
    std::optional<BlockTooltip> UpdateHover(const FarmPointer& pointer, double time);
    std::optional<engine::Vec3i> HoveredBlock() const override { return hover.hoveredBlock; }
    // Everything is in world space; `sceneScale` takes the farm's local space there. By default it
    // looks as deep as anything has been dug.
    std::optional<WorldHit> Raycast(const engine::Ray& ray, const engine::Mat4& sceneScale,
                                    std::optional<int> maxDepth = {}) const;

    bool IsPlayersFarm() const override { return true; }
    // Simulated time stands still while the menu is shown.
    void SetMenuShown(bool shown) { menuShown = shown; }
    bool IsBehindMenu() const override { return menuShown; }
    int HarvestFactor() const override { return harvestFactor; }
    // Every harvest on the player's farm yields this many times as much.
    void SetHarvestFactor(int factor) { harvestFactor = factor; }
    bool RecordsAchievements() const override { return true; }
    bool ScheduleLeaderboardStart(const LeaderboardStartArgs& args) override;
    // From any thread: the farm or its code has changed since the last save or load.
    void SetDirty() override;
    bool IsDirty() const { return dirty; }
    // Whether it was changed, forgotten at once: a change from here on marks it again.
    bool TakeDirty() { return dirty.exchange(false); }
    void PlaySound(SoundEffectType sound, engine::Vec2i cell) override;
    void CrumbleEffect(engine::Vec3i block) override;

    // Replace these before a program runs; neither may be null.
    std::unique_ptr<IExecutionDisplay> display = std::make_unique<IExecutionDisplay>();
    std::unique_ptr<IFarmAudio> audio = std::make_unique<IFarmAudio>();

    engine::Event<const HatSO&> hatUnlocked;
    // SetupSim raises it for the documentation page of each research that the farm already has.
    engine::Event<std::string_view> ownedDocsPageFound;
    LeaderboardRuns leaderboard{*this};

private:
    friend class LeaderboardRuns;

    bool OnStepFailed(Simulation& failed) override;

    Farm& PlayersFarm() const;
    void DropParkedFarm();
    void MarkOwnedUnlockDocsOpened();
    void FollowExecution();
    void UpdateDroneSounds(double time);
    void AnnounceNextHat();

    std::atomic<bool> dirty = false;
    bool menuShown = false;
    std::atomic<int> harvestFactor = 1;
    std::shared_ptr<Simulation> storedSim; // the player's, while `sim` is a second farm
    std::shared_ptr<CodeFile> activeFile;  // the one that the main drone is in
    bool prevStepByStepMode = false;
    FarmHover hover;
    std::vector<DroneSound> droneSounds;

    engine::ConcurrentQueue<const HatSO*> hatsToUnlock;
};

} // namespace qeld
