/*
 * A fixture that gives a test one documentation window in a running phone or desktop game, along
 * with helpers to fill its page and find things on it. SetUp stores the window in docs, Write puts
 * a test's markdown on the page, and the readers then query the labels built from it. The page
 * helpers reach the page through docs, so they work only after SetUp and while that window lives.
 */
#pragma once

#include "docs/elements/text_block.h"
#include "docs/markdown/markdown_text.h"
#include "docs/window/docs_window.h"
#include "docs/window/page_scroller.h"
#include "driver/game_test.h"
#include "editor/field/code_input_field.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/label.h"
#include "sim/runners/main_sim.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {

// A new game whose only window is the one that the Info button opens.
template <class Game>
class DocsGame : public Game {
protected:
    void SetUp() override {
        Game::SetUp();
        workspace = this->Scene().template GetInChildren<Workspace>();
        // Closing whatever the game starts with makes index 0 below the window that Info opens.
        std::ranges::for_each(workspace->OpenWindows(), &Window::Close);
        this->Tap("Info");
        this->WaitForWindowsAtRest();
        docs = workspace->ContentsOf<DocsWindow>().at(0);
    }

    MarkdownText& Page() const { return *docs->OpenMarkdownText(); }
    PageScroller& Scroller() const { return *docs->Owner().GetInChildren<PageScroller>(); }

    // In place of the open page's own text.
    void Write(std::string_view markdown) {
        Page().UpdateText(engine::ToUtf16(markdown));
        this->Step(3);
    }

    template <class T>
    std::vector<T*> All() const {
        return Page().Owner().template GetAllInChildren<T>();
    }

    std::string FieldText(int index) const {
        return engine::ToUtf8(Page().TextFields()[index]->Field().Text());
    }

    // Where the page first shows the word.
    engine::Vec2 PointOfWord(std::u16string_view word) const {
        for (const engine::Ref<TextBlock>& block : Page().TextFields()) {
            const CodeInputField& field = block->Field();
            if (const std::size_t at = field.Text().find(word); at != std::u16string::npos) {
                // The match's index in the field's text serves as the source index. The cell lies
                // in the text component's own space, so its centre needs ToWorld before a pointer
                // can use it.
                const engine::Rect cell = field.GetCharacterAtSourceIndex(static_cast<int>(at)).Cell();
                return field.TextComponent().GetRect().ToWorld(cell.Center());
            }
        }
        throw std::runtime_error("The page does not show " + engine::ToUtf8(word));
    }

    Workspace* workspace = nullptr;
    DocsWindow* docs = nullptr;
};

using PhoneDocs = DocsGame<PhoneGame>;
using DesktopDocs = DocsGame<DesktopGame>;

} // namespace qeld
