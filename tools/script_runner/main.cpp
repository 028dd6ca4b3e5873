// qeld-script: runs a script on a farm without a screen. A development tool; it is not shipped.
#include "engine/base/files/file_system.h"
#include "engine/base/memory.h"
#include "engine/base/text/format.h"
#include "script/runtime/program_state.h"
#include "script/values/py_number.h"
#include "script_runner/script_farm.h"

#include <fmt/core.h>

namespace qeld {
namespace {

constexpr int SCRIPT_FAILED = 1;
constexpr int BAD_USAGE = 2;
constexpr int TIME_LIMIT_REACHED = 3;

constexpr std::string_view USAGE = R"(Usage: qeld-script FILE.py [options]
Runs the file on a farm with all research. The other .py files of its folder can be imported.
  --seed N      the seed of the farm's chance (0)
  --side N      the length of the farm's side
  --items N     start with N of every item
  --new-game    only the research that a new player has
  --seconds S   stop after S simulated seconds
Exits with 0 when the script ends, 1 when it fails, 2 on bad usage and 3 when stopped at the time limit.
)";

struct CommandLine {
    engine::Path script;
    ScriptFarmOptions farm;
    Duration limit = ScriptFarm::FOREVER;
};

bool SetNumber(CommandLine& line, std::string_view option, double number) {
    if (option == "--seed")
        line.farm.seed = PyNumber::ToInt32(number);
    else if (option == "--side")
        line.farm.side = PyNumber::ToInt32(number);
    else if (option == "--items")
        line.farm.items = number;
    else if (option == "--seconds")
        line.limit = Duration::FromSeconds(number);
    else
        return false;
    return true;
}

std::optional<CommandLine> ReadCommandLine(std::span<char*> arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--new-game") {
            line.farm.isNewGame = true;
        } else if (!argument.starts_with("--") && line.script.empty()) {
            line.script = argument;
        } else {
            const std::optional<double> number =
                ++i < arguments.size() ? engine::ParseDouble(arguments[i]) : std::nullopt;
            if (!number || !SetNumber(line, argument, *number))
                return std::nullopt;
        }
    }
    return line.script.empty() ? std::nullopt : std::optional(line);
}

CodeFile& AddFile(ScriptFarm& farm, const engine::Path& path) {
    return farm.AddFile(path.stem().string(), engine::ToUtf16(engine::FileSystem::ReadText(path)));
}

int Run(const CommandLine& line) {
    ScriptFarm farm(line.farm);
    for (const engine::Path& path :
         engine::FileSystem::ListFiles(std::filesystem::absolute(line.script).parent_path())) {
        if (path.extension() == ".py")
            AddFile(farm, path);
    }
    const auto printer = farm.logger.Subscribe({.OnEntry = [](std::u16string_view text, bool isProblem) {
        // Line by line even into a pipe, so that a long run shows its progress as it goes.
        std::FILE* const stream = isProblem ? stderr : stdout;
        fmt::print(stream, "{}\n", engine::ToUtf8(text));
        std::fflush(stream);
    }});

    CodeFile& script = AddFile(farm, line.script);
    farm.Start(script);
    farm.Run(line.limit);

    const std::optional<ScriptError> error = farm.TakeError();
    if (!error && farm.sim.IsExecuting()) {
        fmt::print(stderr, "qeld-script: stopped at the time limit of {} simulated seconds\n",
                   line.limit.Seconds());
        return TIME_LIMIT_REACHED;
    }
    if (!error)
        return 0;
    if (script.LastParse().error) {
        std::u16string place;
        AppendLineWithIndicatorAtIndex(script.Text(), {error->startIndex, error->endIndex}, place);
        fmt::print(stderr, "Error: {}\n{}\n", engine::ToUtf8(error->message), engine::ToUtf8(place));
    }
    fmt::print("ERROR {}\n", error->key);
    return SCRIPT_FAILED;
}

} // namespace
} // namespace qeld

int main(int argc, char** argv) {
    const auto line = qeld::ReadCommandLine(std::span(argv, argc).subspan(1));
    if (!line) {
        fmt::print(stderr, "{}", qeld::USAGE);
        return qeld::BAD_USAGE;
    }
    qeld::engine::KeepFreedMemory();
    try {
        return qeld::Run(*line);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "qeld-script: {}\n", failure.what());
        return qeld::BAD_USAGE;
    }
}
