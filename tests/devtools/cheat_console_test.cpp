/*
 * Tries the developer console and the developer programs in a running desktop game, through typed
 * input and the state of MainSim.
 */
#include "devtools/cheat_console.h"
#include "devtools/cheat_scripts.h"
#include "driver/game_test.h"
#include "engine/base/files/assets.h"
#include "script/code_file.h"
#include "sim/runners/main_sim.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

using engine::KeyCode;

TEST_F(DesktopGame, TheConsoleIsOffAndOnlyItsExactPhraseTogglesFastHarvests) {
    EXPECT_FALSE(FindReachable("ConsoleInput"));
    CheatConsole::Settings settings = CheatConsole::Settings::Load();
    settings.showConsole = true;
    CheatConsole::AddTo(Scene(), settings, *MainSim::Inst());
    Step(2);

    const std::string phrase = "vjhnk lvwjz gyprsn eqol afdhy";
    // The exact phrase switches the factor between 1 and 10. A trailing space or a capital letter
    // leaves it as it was, so each expected factor depends on the lines before it and their order
    // matters.
    for (const auto& [line, factor] :
         {std::pair{phrase + " ", 1}, {phrase, 10}, {"V" + phrase.substr(1), 10}, {phrase, 1}}) {
        Tap("ConsoleInput");
        Type(line);
        if (factor == 10 && line == phrase)
            SaveScreenshot("cheat_console");
        Press(KeyCode::Return);
        EXPECT_EQ(MainSim::Inst()->HarvestFactor(), factor) << line;
    }
}

TEST_F(DesktopGame, TheDeveloperProgramsOpenAsWindowsThatParse) {
    CheatScripts::CreateAll(*Scene().GetInChildren<Workspace>());
    Step(2);
    const std::vector<std::string> programs = engine::Assets::ListFiles("Dev/Programs");
    // Must be changed along with the folder whenever a program is added or removed.
    EXPECT_EQ(programs.size(), 23);
    for (const std::string& program : programs) {
        // Code files are found by the file's name without its extension.
        const auto file = MainSim::Inst()->codeFiles->Find(engine::Path(program).stem().string());
        EXPECT_TRUE(file && file->Parse()) << program;
    }
    SaveScreenshot("developer_programs");
}

} // namespace
} // namespace qeld
