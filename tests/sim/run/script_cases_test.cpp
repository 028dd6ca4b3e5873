// Runs the scripts in cases/, each in slices of several sizes, with and without the machine's quick
// handlers, and checks what they expect (script_cases.h).
#include "core/localization/localizer.h"
#include "engine/base/text/unicode.h"
#include "script_runner/script_farm.h"
#include "sim/run/execution.h"
#include "sim/run/script_cases.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

struct Pace {
    double sliceOps;
    bool staysPlain; // Taking the highlights after every slice keeps the instructions armed.
};

class ScriptCases : public testing::TestWithParam<std::string> {
protected:
    // Returns the operation count at which the program ended.
    double Check(const Case& script, Pace pace) {
        std::vector<std::string> output;
        const auto subscription =
            farm.logger.Subscribe({.OnEntry = [&](std::u16string_view text, bool isProblem) {
                // Problems are left out here, since CheckError looks at the error itself.
                if (!isProblem)
                    output.push_back(engine::ToUtf8(text));
            }});
        // One farm serves the cases and paces of a test in turn, so the files of the last check
        // have to go first.
        for (const auto& file : farm.files->All())
            farm.files->Remove(*file);
        for (const auto& [name, text] : script.files)
            farm.AddFile(name, engine::ToUtf16(text));

        farm.Start(*farm.files->Find("main"));
        // Held here so that the operation count can still be read once the run is over; without an
        // execution the count is 0.
        const std::shared_ptr<Execution> run = farm.sim.execution;
        // A paused program can still count as executing, so a pause has to end the loop too.
        while (farm.sim.IsExecuting() && !farm.sim.paused) {
            // Each step asks for the time of sliceOps operations from now on, so a pace of 7 cuts
            // the program about every seven operations.
            farm.Step(farm.sim.CurrentTime() + farm.sim.GetActionTime(pace.sliceOps));
            if (pace.staysPlain)
                run->FlushHighlights();
        }
        EXPECT_EQ(output, script.output);
        CheckError(script);
        return run ? run->GlobalOpCount : 0;
    }

    void CheckError(const Case& script) {
        const std::optional<ScriptError> error = farm.TakeError();
        ASSERT_EQ(error ? error->key : "", script.errorKey) << (error ? engine::ToUtf8(error->message) : "");
        if (!error)
            return;
        EXPECT_NE(error->message, engine::ToUtf16(error->key)) << "The key has no text.";
        // The message is the key's whole text with its blanks filled, not one of its arguments alone.
        const std::u16string wording = Localizer::Localize(error->key);
        // Looks for the text up to its first blank: of "No file {0} here" that is "No file ", and
        // without a blank it is the whole text.
        EXPECT_NE(error->message.find(wording.substr(0, wording.find(u'{'))), std::u16string::npos)
            << engine::ToUtf8(error->message);
        // Positions count from the start of the file, and the line's end is allowed for an error
        // that begins just after the last character.
        EXPECT_GE(error->startIndex, script.errorLineStart);
        EXPECT_LE(error->startIndex, script.errorLineEnd);
        const std::string& text = script.files[script.errorFile].second;
        if (script.errorText)
            EXPECT_EQ(text.substr(error->startIndex, error->endIndex - error->startIndex), *script.errorText);
    }

    ScriptFarm farm{{.side = 3}};
};

TEST_P(ScriptCases, GiveWhatTheyExpectAtAnyPace) {
    const std::vector<Case> cases = ReadCases(TestSourcePath("sim/run/cases/" + GetParam() + ".py"));
    ASSERT_FALSE(cases.empty());
    for (const Case& script : cases) {
        SCOPED_TRACE(script.name);
        // The coarse pace sets the count which the finer ones must match exactly: where a slice is
        // cut must not change what a program costs.
        const double totalOps = Check(script, {.sliceOps = 1000, .staysPlain = false});
        for (const Pace pace : {Pace{1, false}, Pace{7, false}, Pace{1, true}})
            EXPECT_EQ(Check(script, pace), totalOps) << pace.sliceOps << " operations a slice";
    }
}

INSTANTIATE_TEST_SUITE_P(Language, ScriptCases,
                         testing::Values("printing", "comparing", "containers", "costs", "functions",
                                         "imports", "drones", "syntax_errors", "runtime_errors"),
                         [](const auto& file) { return file.param; });

} // namespace
} // namespace qeld
