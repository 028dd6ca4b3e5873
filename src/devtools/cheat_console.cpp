/*
 * Builds a one-line input box on its own canvas and toggles the harvest factor of the simulation
 * when the configured phrase is submitted. Load reads the settings, AddTo builds the field and the
 * component, and from then on submitting a line drives InvokeCommand. The component holds a plain
 * reference to the simulation, which must outlive it.
 */
#include "devtools/cheat_console.h"

#include "content/catalogue/resource_manager.h"
#include "editor/field/code_input_field.h"
#include "engine/base/files/json_view.h"
#include "engine/base/text/unicode.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

constexpr int FAST_HARVEST_FACTOR = 10;
constexpr int CONSOLE_ORDER = style::POPUP_ORDER + 100;

// In pixels.
constexpr float BOX_HEIGHT = 25;
// Leaves 21 of the box's 25 pixels for the line of text.
constexpr engine::Edges FIELD_INSET{.left = 5, .bottom = 2, .right = 5, .top = 2};
constexpr float FONT_SIZE = 15;

constexpr engine::Color BOX_COLOR = engine::Color::BLACK.WithAlpha(0.7f);

} // namespace

CheatConsole::Settings CheatConsole::Settings::Load() {
    const auto file = engine::JsonView::LoadAsset("Dev/console.json");
    return {file["showConsole"].As<bool>(), engine::ToUtf16(file["phrase"].As<std::string>())};
}

void CheatConsole::AddTo(engine::Object& scene, const Settings& settings, MainSim& sim) {
    if (!settings.showConsole)
        return;
    const engine::Node box =
        engine::Node::RootCanvas(scene, "CheatConsole", CONSOLE_ORDER).Child("Box").Bottom(BOX_HEIGHT);
    box.AddFill(BOX_COLOR);
    CodeInputField& field = AddCodeInputField(box.Child("ConsoleInput").Stretch(FIELD_INSET),
                                              {.format = {.size = FONT_SIZE, .richText = false}});
    box.Add<CheatConsole>(field, settings.phrase, sim);
}

CheatConsole::CheatConsole(CodeInputField& field, std::u16string phrase, MainSim& sim)
    : field(&field), phrase(std::move(phrase)), sim(sim) {
    // The submitted text is ignored here because InvokeCommand reads the field itself.
    Keep(field.onSubmit.Subscribe([this](const std::u16string&) { InvokeCommand(); }));
}

void CheatConsole::InvokeCommand() {
    if (field->Text() == phrase)
        ToggleFastMode();
    // Cleared whether or not the phrase matched, so the next entry starts empty.
    field->SetText(u"");
}

void CheatConsole::ToggleFastMode() {
    // A factor of 1 becomes 10, and anything else goes back to 1.
    sim.SetHarvestFactor(sim.HarvestFactor() == 1 ? FAST_HARVEST_FACTOR : 1);
}

void CheatConsole::GetRichQuickly() {
    for (const UnlockSO* research : ResourceManager::GetAllUnlocks())
        sim.UnlockOrUpgrade(*research);
}

} // namespace qeld
