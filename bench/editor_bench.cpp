// What typing costs: whole frames of the running game, from the key to the finished meshes.

#include "driver/game_driver.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "engine/base/text/unicode.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

namespace qeld {
namespace {

// Must match the number of newlines in the template in ProgramOf.
constexpr int LINES_PER_FUNCTION = 5;

// Builds whole functions only: 500 lines give 100 functions, 503 give the same 100, and fewer than
// five give an empty text.
std::u16string ProgramOf(std::int64_t lines) {
    std::string code;
    for (int function = 0; function < lines / LINES_PER_FUNCTION; ++function) {
        code += fmt::format(
            "def field_{0}(size):\n\tfor i in range(size * {0}):  # one column\n"
            "\t\tif get_entity_type() == Entities.Grass:\n\t\t\tprint(\"hay\", i)\n\t\tmove(North)\n",
            function);
    }
    return engine::ToUtf16(code);
}

// Launches the game and opens the code in a window, ready for typing. The field belongs to that
// window, so the reference must not outlive the game.
CodeInputField& EditInTheMiddle(GameDriver& game, std::u16string_view code) {
    game.LaunchAndPlay();
    Workspace& workspace = *game.Scene().GetInChildren<Workspace>();
    const engine::Vec2 corner = workspace.container.ToLocal(game.ScreenSize() * engine::Vec2(0.1f, 0.95f));
    CodeInputField& field =
        workspace.OpenCodeWindow("bench", code, corner)->Content<CodeWindow>()->CodeInput();
    field.StartEditing();
    // Puts the cursor at the end of a line, at the first newline from the middle on. The code must
    // have one there; for the text "\n" the search starts at 0 and finds it at 0.
    field.SetStringPosition(static_cast<int>(code.find(u'\n', code.size() / 2)));
    game.Step(2);
    return field;
}

// The worst key: the first letter of a word, which also collects the completion list's words.
void KeystrokeThatOpensCompletion(benchmark::State& state) {
    GameDriver game;
    CodeInputField& field = EditInTheMiddle(game, ProgramOf(state.range()));
    // Opens an empty line, so that the typed letter begins a word instead of extending one.
    field.InsertString(u"\n");
    for (auto _ : state) {
        game.runtime->input.Report(engine::report::Text{u"f"});
        game.Step();
        state.PauseTiming();
        // Takes the letter back and lets a frame pass untimed, so that the next key is again the
        // first of its word.
        field.SendBackspace();
        game.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(KeystrokeThatOpensCompletion)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void Paste(benchmark::State& state) {
    constexpr std::int64_t KILOBYTE = 1000;
    const std::u16string pasted =
        ProgramOf(state.range() * KILOBYTE / 10).substr(0, state.range() * KILOBYTE);
    GameDriver game;
    CodeInputField& field = EditInTheMiddle(game, u"\n");
    for (auto _ : state) {
        field.InsertString(pasted);
        game.Step();
        state.PauseTiming();
        // Empties the field untimed; otherwise each paste would land in a longer text than the one
        // before.
        field.SetText(u"");
        game.Step();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range());
}
BENCHMARK(Paste)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity();

void LabelLineEdit(benchmark::State& state) {
    constexpr int LINES = 2000;
    std::u16string text = ProgramOf(LINES);
    engine::TextLayout layout;
    layout.SetText(text);
    // Makes the layout handle the whole text once before shapedBefore is read, so that the counter
    // covers the edits alone.
    layout.LineCount();
    const int shapedBefore = layout.ShapedParagraphCount();
    // Refers to the "s" of the first "size" from the middle on. It stays valid because the text is
    // never resized.
    char16_t& letter = text[text.find(u"size", text.size() / 2)];
    for (auto _ : state) {
        // Switching between "size" and "Size" changes one letter per iteration and keeps the
        // length.
        letter = letter == u's' ? u'S' : u's';
        layout.SetText(text);
        benchmark::DoNotOptimize(layout.LineCount());
    }
    state.counters["linesShaped"] = {static_cast<double>(layout.ShapedParagraphCount() - shapedBefore),
                                     benchmark::Counter::kAvgIterations};
}
BENCHMARK(LabelLineEdit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
