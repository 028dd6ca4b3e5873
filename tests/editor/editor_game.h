#pragma once

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "driver/game_test.h"
#include "editor/completion/code_completer.h"
#include "editor/marked_text.h"
#include "editor/window/code_window.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/colored_button.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {

// The running game with the first level of all research, and no window open.
template <class Game>
class EditorGame : public Game {
protected:
    void SetUp() override {
        Game::SetUp();
        workspace = this->Scene().template GetInChildren<Workspace>();
        std::ranges::for_each(workspace->OpenWindows(), &Window::Close);
        std::vector<std::string> research;
        for (const UnlockSO* unlock : ResourceManager::GetAllUnlocks())
            research.push_back(unlock->unlockName);
        MainSim::Inst()->SetupSim(research, {}, false);
        this->WaitForWindowsAtRest();
    }

    // `corner` is the window's top left, as fractions of the screen. Returns once the window is at rest.
    CodeWindow& Open(std::string name, std::string_view code, engine::Vec2 corner = {0.06f, 0.8f}) {
        const engine::Vec2 offset = workspace->container.ToLocal(corner * this->ScreenSize());
        Window* window = workspace->OpenCodeWindow(std::move(name), engine::ToUtf16(code), offset);
        this->Step(2);
        this->WaitForWindowsAtRest();
        return *window->Content<CodeWindow>();
    }

    // Taps the code, and then sets it and its selection from a marked text.
    void Edit(CodeWindow& window, std::string_view marked) {
        if (!window.CodeInput().IsFocused())
            this->Tap(PointOfCharacter(window.CodeInput(), 0));
        SetMarkedText(window.CodeInput(), marked);
        this->Step(2);
    }

    void Run(CodeWindow& window) { this->Tap(*window.controls.executeButton); }
    CodeCompleter& List() { return *CodeCompleter::Of(*workspace); }
    static std::string Output() { return engine::ToUtf8(MainSim::Inst()->GetLogger().GetOutputString()); }

    Workspace* workspace = nullptr;
};

using TabletEditor = EditorGame<TabletGame>;
using PhoneEditor = EditorGame<PhoneGame>;
using DesktopEditor = EditorGame<DesktopGame>;

} // namespace qeld
