// qeld-script: runs a script on a farm without a screen. A development tool; it is not shipped.
#include "engine/base/files/file_system.h"
#include "engine/base/memory.h"
#include "engine/base/text/format.h"
#include "script/runtime/logger.h"
#include "script/runtime/program_state.h"
#include "script/syntax/node.h"
#include "script/values/py_number.h"
#include "script_runner/script_farm.h"

#include <fmt/core.h>

#include <algorithm>

namespace qeld {
namespace {

constexpr int SCRIPT_FAILED = 1;
constexpr int BAD_USAGE = 2;
constexpr int TIME_LIMIT_REACHED = 3;

// The exit codes and the default seed are repeated here as text and have to change along with the
// constants above and ScriptFarmOptions.
constexpr std::string_view USAGE = R"(Usage: qeld-script FILE.py [options]
Runs the file on a farm with all research. The other .py files of its folder can be imported.
  --seed N      the seed of the farm's chance (0)
  --side N      the length of the farm's side
  --items N     start with N of every item
  --new-game    only the research that a new player has
  --seconds S   stop after S simulated seconds
Exits with 0 when the script ends, 1 when it fails, 2 on bad usage and 3 when stopped at the time limit.
)";

// An empty script path means that none has been read yet.
struct CommandLine {
    engine::Path script;
    ScriptFarmOptions farm;
    Duration limit = ScriptFarm::FOREVER;
};

// False stands for an unknown option. Every option with a value passes through here as a double,
// and the whole-numbered ones are converted by ToInt32.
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

// Nothing comes back for bad usage: an unknown option, a missing or unreadable number, a second
// script or no script at all.
std::optional<CommandLine> ReadCommandLine(std::span<char*> arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--new-game") {
            line.farm.isNewGame = true;
        } else if (!argument.starts_with("--") && line.script.empty()) {
            line.script = argument;
        } else {
            // Moves on to the value, so the loop's own step then passes it: in "--seed 7 farm.py"
            // the number is read at index 1 and the loop goes on at 2. A second file name also
            // lands here and is refused, as SetNumber does not know it.
            const std::optional<double> number =
                ++i < arguments.size() ? engine::ParseDouble(arguments[i]) : std::nullopt;
            if (!number || !SetNumber(line, argument, *number))
                return std::nullopt;
        }
    }
    return line.script.empty() ? std::nullopt : std::optional(line);
}

// The parser places a missing colon at the token after it, often on the next line; the line at fault is
// the one that ends before that token.
int FaultIndex(const ScriptError& error, std::u16string_view text) {
    // An error can come without a file and so with an empty text, where only index 0 is valid.
    const auto start = static_cast<std::size_t>(std::clamp<int>(error.startIndex, 0, std::ssize(text)));
    if (error.key != "error_missing_colon")
        return static_cast<int>(start);
    const std::size_t before = text.substr(0, start).find_last_not_of(u" \t\r\n");
    return before == std::u16string_view::npos ? static_cast<int>(start) : static_cast<int>(before);
}

// "FILE:LINE", as a compiler names a place.
std::string Place(const CodeFile* file, std::u16string_view text, int index, const engine::Path& folder) {
    const auto line =
        1 + std::count(text.begin(), text.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(text)),
                       u'\n');
    return fmt::format("{}:{}", file ? (folder / (file->FileName() + ".py")).string() : "?", line);
}

// "FILE:LINE: message", then the line at fault with its span marked, as a compiler writes it.
void PrintFailure(const ScriptFarm::Failure& failure, const engine::Path& folder) {
    const std::u16string text = failure.file ? failure.file->Text() : std::u16string();
    const int fault = FaultIndex(failure.error, text);
    // Once FaultIndex has moved the fault, the error's end belongs to another place, so the span
    // shrinks to a single point.
    const bool isSpanOnLine = fault == failure.error.startIndex;
    const SourceSpan span{fault, isSpanOnLine ? std::max(fault, failure.error.endIndex) : fault};
    std::u16string place;
    if (!text.empty())
        AppendLineWithIndicatorAtIndex(text, span, place);
    fmt::print(stderr, "{}: {}\n{}\n", Place(failure.file.get(), text, fault, folder),
               engine::ToUtf8(RemoveSyntaxTags(failure.error.message)), engine::ToUtf8(place));
}

// Where a warning's code stands, followed by ": ", or nothing when it names no code.
std::string PlaceOf(const Node* node, const engine::Path& folder) {
    const std::shared_ptr<CodeFile> file = node ? node->File() : nullptr;
    if (!file)
        return {};
    // The offsets of the node count in the source its program was parsed from, so the line is
    // looked up in that text.
    return Place(file.get(), node->boxedParams.program->source, node->Span().start, folder) + ": ";
}

// The file goes by its name without folder or extension, and replaces one already added under that
// name.
CodeFile& AddFile(ScriptFarm& farm, const engine::Path& path) {
    return farm.AddFile(path.stem().string(), engine::ToUtf16(engine::FileSystem::ReadText(path)));
}

int Run(const CommandLine& line) {
    ScriptFarm farm(line.farm);
    // A bare "farm.py" has no parent folder; the absolute path gives the current one. All files
    // are added before the start, so that imports find them.
    for (const engine::Path& path :
         engine::FileSystem::ListFiles(std::filesystem::absolute(line.script).parent_path())) {
        if (path.extension() == ".py")
            AddFile(farm, path);
    }
    // Taken from the path as it was typed, so messages name files the way the user did.
    const engine::Path folder = line.script.parent_path();
    std::string problemPlace;
    const auto printer = farm.logger.Subscribe(
        {.OnEntry =
             [&](std::u16string_view text, bool isProblem) {
                 // The error that ends the run is written once it has ended, with its file and line.
                 if (isProblem && text.starts_with(u"Error: "))
                     return;
                 // Line by line even into a pipe, so that a long run shows its progress as it goes.
                 std::FILE* const stream = isProblem ? stderr : stdout;
                 // The place was left by OnProblemAt just before. Taking it out here keeps a later
                 // problem without a place from showing an old one.
                 fmt::print(stream, "{}{}\n", isProblem ? std::exchange(problemPlace, {}) : "",
                            engine::ToUtf8(text));
                 std::fflush(stream);
             },
         .OnProblemAt = [&](const Node* node) { problemPlace = PlaceOf(node, folder); }});

    // The loop above may have added this file already. Adding it again replaces that one and gives
    // the reference to start, and it also admits a script with another extension.
    CodeFile& script = AddFile(farm, line.script);
    farm.Start(script);
    farm.Run(line.limit);

    const std::optional<ScriptFarm::Failure> failure = farm.TakeFailure();
    // The failure is taken first, so a script that failed is never reported as stopped. A program
    // still executing without one has run into the limit.
    if (!failure && farm.sim.IsExecuting()) {
        fmt::print(stderr, "qeld-script: stopped at the time limit of {} simulated seconds\n",
                   line.limit.Seconds());
        return TIME_LIMIT_REACHED;
    }
    if (!failure)
        return 0;
    PrintFailure(*failure, folder);
    return SCRIPT_FAILED;
}

} // namespace
} // namespace qeld

int main(int argc, char** argv) {
    // The first argument is the program's own name.
    const auto line = qeld::ReadCommandLine(std::span(argv, argc).subspan(1));
    if (!line) {
        fmt::print(stderr, "{}", qeld::USAGE);
        return qeld::BAD_USAGE;
    }
    qeld::engine::KeepFreedMemory();
    try {
        return qeld::Run(*line);
    } catch (const std::exception& failure) {
        // A script's failure is returned by Run as SCRIPT_FAILED. An exception that gets this far
        // ends with the code of bad usage instead.
        fmt::print(stderr, "qeld-script: {}\n", failure.what());
        return qeld::BAD_USAGE;
    }
}
