#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

#include <string>

namespace qeld {

class CodeInputField;
class MainSim;

// A line of text along the bottom of the screen, for developers. Entering its phrase switches between
// normal and tenfold yields.
class CheatConsole : public engine::Component {
public:
    struct Settings {
        bool showConsole = false;
        std::u16string phrase;

        // From assets/Dev/console.json.
        static Settings Load();
    };

    // Adds nothing to the scene while the console is switched off.
    static void AddTo(engine::Object& scene, const Settings& settings, MainSim& sim);

    CheatConsole(CodeInputField& field, std::u16string phrase, MainSim& sim);

    void ToggleFastMode();
    // Buys one level of every research that can be paid for.
    void GetRichQuickly();

private:
    void InvokeCommand();

    engine::Ref<CodeInputField> field;
    const std::u16string phrase;
    MainSim& sim;
};

} // namespace qeld
