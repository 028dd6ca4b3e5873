#pragma once

#include "content/catalogue/ground_so.h"
#include "engine/base/files/assets.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_farm.h"

#include <gtest/gtest.h>

namespace qeld {

inline constexpr double STOCK = 1e7;

// Plenty of everything but power, which would change the speed.
inline ItemBlock Stock() {
    ItemBlock items;
    for (int id = 0; id < std::ssize(ResourceManager::GetAllItems()); ++id)
        items.SetNumber(id, id == StringIds::PowerItemId ? 0 : STOCK);
    return items;
}

inline Levels AllAtMaximum() {
    Levels levels;
    for (const UnlockSO* research : ResourceManager::GetAllUnlocks())
        levels[research->unlockName] = research->maxUnlockLevel;
    return levels;
}

// A well-stocked farm whose programs can import the developers' programs and those of these tests. It
// fails the test if anything logs an error while it lives.
class ContentFarm : private LogCapture, public TestFarm {
public:
    explicit ContentFarm(const SimulationSetup& setup) : TestFarm(setup) {
        AddFolder(engine::Assets::Root() / "Dev/Programs");
        AddFolder(TestSourcePath("content/programs"));
    }

    ContentFarm(int side, Levels levels = {}, int seed = 1)
        : ContentFarm({.unlocks = ResearchWith(std::move(levels)),
                       .items = Stock(),
                       .seed = seed,
                       .world = {.worldSizeOverride = {side, side}}}) {}

    ~ContentFarm() override { EXPECT_EQ(TakeErrors(), std::vector<std::string>()); }

    using LogCapture::TakeErrors;

    // Runs a program to its end and returns all that it printed, warnings and errors included.
    std::string Play(const std::string& code) {
        std::string printed;
        const auto listening = GetLogger().Subscribe(
            {.OnEntry = [&](std::u16string_view text, bool) { printed += engine::ToUtf8(text) + '\n'; }});
        if (Run("from cheat_mining_utils import *\n" + code) == "UNFINISHED")
            printed += "UNFINISHED\n";
        return printed;
    }

    // How much more of an item there is than at the start.
    double Gained(std::string_view item) const { return Count(item) - (item == "power" ? 0 : STOCK); }

    const std::string& GroundName(engine::Vec3i pos) { return grid.GroundAt(pos).groundSo->objectName; }

    template <class T>
    T& Put(engine::Vec2i pos, std::string_view name) {
        return dynamic_cast<T&>(*grid.SetEntity(pos, name));
    }

private:
    void AddFolder(const engine::Path& folder) {
        for (const engine::Path& path : engine::FileSystem::ListFiles(folder))
            AddFile(path.stem().string(), engine::ToUtf16(engine::FileSystem::ReadText(path)));
    }
};

} // namespace qeld
