// The effects that show words in the air.
#pragma once

#include "engine/text/text_layout.h"
#include "render/effects/pooled/effect_templates.h"
#include "render/effects/pooled/visual_effect.h"

#include <span>

namespace qeld {

// Text without tags, centred on the origin and measured in cells.
class SignText {
public:
    explicit SignText(float fontSize);

    void Set(std::u16string_view text) { layout.SetText(text); }
    const std::u16string& Text() const { return layout.Text(); }
    float Width() const { return layout.PreferredWidth() * cellsPerUnit; }

    // Valid until the next call.
    std::span<engine::GlyphQuad> Glyphs(engine::Color color);

private:
    engine::TextLayout layout;
    float cellsPerUnit;
    std::vector<engine::GlyphQuad> glyphs;
};

// Appears at full size and shrinks away.
class PopupEffect : public IVisualEffect {
public:
    explicit PopupEffect(const PopupTemplate& look) : look(look), text(look.fontSize) {}

    void Play(engine::Vec3 localPosition, double now) override;
    bool IsPlaying(double now) const override { return now - startTime < Duration(); }
    void SetColor(engine::Color value) override { color = value; }
    void SetText(std::u16string_view value) override { text.Set(value); }
    void Draw(EffectPainter& painter, double now) override;

private:
    float Duration() const { return look.life_time - look.popup_time; }

    const PopupTemplate& look;
    SignText text;
    engine::Color color = engine::Color::WHITE;
    engine::Vec3 position{0};
    double startTime = 0;
};

// What a drone prints into the air: the letters grow one after another, then the sign rises and fades.
class PrintSign : public IVisualEffect {
public:
    explicit PrintSign(const PrintSignTemplate& look) : look(look), text(look.fontSize) {}

    void Play(engine::Vec3 localPosition, double now) override;
    bool IsPlaying(double now) const override { return now - startTime < look.lifetime; }
    // A text that is too long ends in "...".
    void SetText(std::u16string_view value) override;
    void Draw(EffectPainter& painter, double now) override;

    const std::u16string& Text() const { return text.Text(); }

private:
    const PrintSignTemplate& look;
    SignText text;
    engine::Vec3 startPosition{0};
    double startTime = 0;
};

} // namespace qeld
