// Feeds any text to the tokenizer, the parser and the machine. The text can import itself as "main".
#include "engine/base/text/unicode.h"
#include "script_runner/script_farm.h"
#include "sim/run/execution.h"

#include <cstdint>
#include <cstdlib>

namespace {

// A program's time and memory grow with its operations, which the slices bound.
constexpr int MAX_STEPS = 60;
constexpr int STEPS_PER_FRAME = 7;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qeld;
    static ScriptFarm farm({.side = 3, .items = 1e9});

    CodeFile& file = farm.AddFile("main", engine::ToUtf16({reinterpret_cast<const char*>(data), size}));
    farm.Start(file);
    const std::shared_ptr<Execution> run = farm.sim.execution;
    for (int step = 1; step <= MAX_STEPS && farm.Step(); ++step) {
        if (step % STEPS_PER_FRAME != 0)
            continue;
        run->FlushHighlights();
        run->EvaluateName(u"x");
        run->heap.Collect();
    }

    const std::optional<ScriptError> error = farm.TakeError();
    if (error && error->key == "error_unexpected_failure")
        std::abort();
    return 0;
}
