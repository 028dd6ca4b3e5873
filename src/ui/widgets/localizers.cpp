/*
 * Keeps a label's text and an image's sprite in step with the language option. Each widget
 * subscribes when created, applies the current language once, and does so again whenever the
 * option changes; the text also follows the theme.
 */
#include "ui/widgets/localizers.h"

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "ui/theme/theme_manager.h"

namespace qeld {
namespace {

using namespace engine;

Subscription OnLanguageChanged(std::function<void()> handler) {
    return OptionHolder::OnOptionChanged.Subscribe([handler = std::move(handler)](std::string_view name) {
        if (name == "language")
            handler();
    });
}

} // namespace

void TextLocalizer::OnCreated() {
    textChanged = Owner().Get<Label>()->textChanged.Subscribe([this] {
        // Localize writes to the label too. Comparing with its last result keeps that write from
        // starting another round.
        if (Owner().Get<Label>()->Text() != localizedText)
            Localize();
    });
    optionChanged = OnLanguageChanged([this] { Localize(); });
    // Code in a text is coloured when the text is looked up.
    themeChanged = ThemeManager::OnThemeChanged([this](const ColorTheme&) { Localize(); });
    Localize();
}

void TextLocalizer::Localize() {
    Label& label = *Owner().Get<Label>();
    // Text that differs from the last result is a new key. After a language change the label still
    // shows that result, so the old key is looked up again.
    if (label.Text() != localizedText)
        textKey = ToUtf8(label.Text());
    localizedText = Localizer::Localize(textKey);
    label.SetText(localizedText);
}

void ImageLocalizer::OnCreated() {
    // Read before Choose replaces it, as the fallback for languages with no sprite or a null one.
    defaultSprite = Owner().Get<Image>()->GetSprite();
    optionChanged = OnLanguageChanged([this] { Choose(); });
    Choose();
}

void ImageLocalizer::Choose() const {
    std::string language = Localizer::Lang();
    if (language.empty())
        language = OptionHolder::GetString("language", "EN");
    const auto found = sprites.find(language);
    Owner().Get<Image>()->SetSprite(found != sprites.end() && found->second ? found->second : defaultSprite);
}

} // namespace qeld
