#pragma once

#include "engine/base/event.h"
#include "engine/canvas/widget.h"

#include <map>
#include <string>

namespace qeld {

namespace engine {
struct Sprite;
}

// Treats whatever is written to the label of its object as a localisation key, and keeps showing that
// key's text in the player's language.
class TextLocalizer : public engine::Widget {
protected:
    void OnCreated() override;

private:
    void Localize();

    std::string textKey;
    std::u16string localizedText;
    engine::Subscription textChanged;
    engine::Subscription optionChanged;
    engine::Subscription themeChanged;
};

// Gives the image of its object the picture for the player's language, and otherwise its first one.
class ImageLocalizer : public engine::Widget {
public:
    using SpritesByLanguage = std::map<std::string, const engine::Sprite*>;

    explicit ImageLocalizer(SpritesByLanguage sprites) : sprites(std::move(sprites)) {}

protected:
    void OnCreated() override;

private:
    void Choose() const;

    SpritesByLanguage sprites;
    const engine::Sprite* defaultSprite = nullptr;
    engine::Subscription optionChanged;
};

} // namespace qeld
