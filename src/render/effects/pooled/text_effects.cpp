/*
 * Animates text by scaling its glyph quads. SignText rebuilds the quads in cells on each call, so
 * both effects may change them in place before handing them to the painter. The popup shrinks all
 * of its text towards one point, while the sign grows each letter about its own centre as the
 * whole rises and fades.
 */
#include "render/effects/pooled/text_effects.h"

#include "engine/base/text/unicode.h"
#include "engine/scene/tween.h"
#include "render/effects/pooled/effect_painter.h"

namespace qeld {

using namespace engine;

namespace {

constexpr TextFormat SIGN_FORMAT{.size = 32, .bold = true, .richText = false};
constexpr std::u16string_view ELLIPSIS = u"...";
constexpr char16_t NO_BREAK_SPACE = u'\u00A0';

Rect ScaledAbout(const Rect& rect, Vec2 center, float factor) {
    return {center + (rect.min - center) * factor, center + (rect.max - center) * factor};
}

} // namespace

// Text is laid out at one fixed size and scaled down afterwards: a font size of 0.5 cells gives
// 0.5 / 32 = 0.0156 cells per layout unit.
SignText::SignText(float fontSize) : cellsPerUnit(fontSize / SIGN_FORMAT.size) {
    layout.SetFormat(SIGN_FORMAT);
    layout.SetBox({}, TextAlignment::Center, false);
}

std::span<GlyphQuad> SignText::Glyphs(Color color) {
    glyphs.clear();
    layout.AppendQuads(glyphs, color);
    for (GlyphQuad& glyph : glyphs)
        glyph.rect = ScaledAbout(glyph.rect, Vec2(0), cellsPerUnit);
    return glyphs;
}

void PopupEffect::Play(Vec3 localPosition, double now) {
    position = localPosition;
    startTime = now;
}

void PopupEffect::Draw(EffectPainter& painter, double now) {
    // The ease is fast at first, so the text shrinks early: halfway through, only about 0.03 of
    // its size is left.
    const float scale = 1 - EaseOutQuint(static_cast<float>(now - startTime) / Duration());
    for (GlyphQuad& glyph : text.Glyphs(color)) {
        glyph.rect = ScaledAbout(glyph.rect, Vec2(0), scale);
        painter.AddGlyph(position, glyph);
    }
}

void PrintSign::Play(Vec3 localPosition, double now) {
    startPosition = localPosition + Vec3(0, 0, look.height);
    // With an offset above 0 progress is negative at first. IsPlaying is already true then, so the
    // pool does not hand a waiting sign to someone else.
    startTime = now + look.startTimeOffset;
}

void PrintSign::SetText(std::u16string_view value) {
    const auto limit = static_cast<size_t>(look.maxStringLength);
    // The limit counts UTF-16 units and includes the dots: with a limit of 10, a longer text keeps
    // at most 7 units before "...".
    std::u16string shown(value.size() > limit ? CutAtCodePoint(value, limit - ELLIPSIS.size()) : value);
    if (value.size() > limit)
        shown += ELLIPSIS;
    // A no-break space offers no place to wrap the line.
    std::ranges::replace(shown, u' ', NO_BREAK_SPACE);
    text.Set(shown);
}

void PrintSign::Draw(EffectPainter& painter, double now) {
    const float progress = static_cast<float>(now - startTime) / look.lifetime;
    const Vec3 position = startPosition + Vec3(0, 0, progress * look.riseHeight);
    const float width = text.Width();
    for (GlyphQuad& glyph : text.Glyphs(Color::WHITE.WithAlpha(look.fadeCurve.Evaluate(progress)))) {
        const Vec2 center = glyph.rect.Center();
        // The text is centred, so x runs from minus half the width to plus half, and this from 0
        // to 1. At a width of 4, a letter at x = -1 gets 0.25.
        const float fromLeft = width > 0 ? center.x / width + 0.5f : 0;
        // Each letter runs through the curve later the further right it stands. With a lifetime of
        // 4 s and 2 s of writing, the right end lags by 0.5 of the progress.
        const float growth =
            look.growCurve.Evaluate(progress - fromLeft * look.droneAnimDuration / look.lifetime);
        if (growth > 0) {
            glyph.rect = ScaledAbout(glyph.rect, center, growth);
            painter.AddGlyph(position, glyph);
        }
    }
}

} // namespace qeld
