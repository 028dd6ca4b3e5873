// Feeds "save.json": any bytes are a record or a reported mistake, and a record that was written reads back.

#include "engine/base/files/json.h"
#include "saves/files/save_game.h"
#include "saves/slots/load_screen_saves.h"
#include "saves/tutorial_progress.h"
#include "sim/runners/main_sim.h"

#include <cstdlib>

// Runs the input through the facts reader and the full parser, then writes a parsed save, reads it
// back and loads it into a simulation; a JsonError from the input ends the run quietly, one from
// the save's own output aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) try {
    using namespace qeld;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveFacts::Read(text, UnlockCatalog::OfGame());
    std::optional<SaveGame> save = SaveGame::Parse(text);
    if (!save)
        return 0;

    const std::string written = save->ToJson();
    try {
        // An empty result makes value() throw something other than JsonError, which ends the run
        // as well.
        if (SaveGame::Parse(written).value().ToJson() != written)
            std::abort();
    } catch (const engine::JsonError&) {
        std::abort();
    }
    TutorialProgress::Load(save->tutorial);
    MainSim().SetupSim(save->unlocks, ItemBlock::Deserialize(save->items),
                       save->version < SaveGame::CURRENT_VERSION);
    return 0;
} catch (const qeld::engine::JsonError&) {
    return 0;
}
