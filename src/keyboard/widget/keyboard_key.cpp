/*
 * Draws one pooled key and turns a single finger's events into calls on the keyboard. Setup gives
 * the key its role and label and forgets the last press; its place, font size and colours follow
 * through the setters. A label passes through SetLabel, which picks an icon or text, and on to the
 * word fitting, which measures by changing the label itself. Update moves the background's colour
 * and the label's fade towards their targets frame by frame.
 */
#include "keyboard/widget/keyboard_key.h"

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "engine/scene/time.h"
#include "keyboard/widget/key_graphics.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/word_label.h"

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

using engine::Node;
using engine::Vec2;

// The icons fill this share of the label's height.
constexpr float ICON_TO_FONT = 1.25f;
// A word keeps this share of its font size clear of its key's sides.
constexpr float WORD_INSET = 0.12f;

const engine::Sprite* GlyphSprite(char16_t glyph) {
    switch (glyph) {
    case KeyboardKeyUtil::RETURN_SYMBOL: return engine::LoadSprite("Sprites/KeyGlyphs/Return");
    case KeyboardKeyUtil::SHIFT_ACTIVE_SYMBOL: return engine::LoadSprite("Sprites/KeyGlyphs/ShiftOn");
    case KeyboardKeyUtil::SHIFT_INACTIVE_SYMBOL: return engine::LoadSprite("Sprites/KeyGlyphs/ShiftOff");
    case KeyboardKeyUtil::CAPS_LOCK_SYMBOL: return engine::LoadSprite("Sprites/KeyGlyphs/CapsLock");
    case KeyboardKeyUtil::TAB_SYMBOL: return engine::LoadSprite("Sprites/KeyGlyphs/Tab");
    case KeyboardKeyUtil::DELETE_SYMBOL: return engine::LoadSprite("Sprites/KeyGlyphs/Delete");
    default: return nullptr;
    }
}

glm::vec4 Channels(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

float DistanceSquared(const engine::Color& a, const engine::Color& b) {
    const glm::vec4 d = Channels(a) - Channels(b);
    return glm::dot(d, d);
}

} // namespace

KeyboardKey::KeyboardKey(BackgroundImage& background, engine::Label& label, engine::Image& icon)
    : background(background),
      label(label),
      icon(icon),
      normalColor(background.GetColor()),
      pressedColor(0.75f, 0.75f, 0.75f, 1),
      fill(normalColor),
      labelAlpha(label.GetColor().a) {
    label.SetWrap(false);
}

KeyboardKey& KeyboardKey::Create(Node parent, const engine::MaterialPtr& faceMaterial) {
    // The key's own node takes the touches and the face lets them through, so a touch in the gap
    // around the face still counts.
    const Node key = parent.Child("Key").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).CatchRays();
    const Node face = key.Child("Background").Stretch();
    BackgroundImage& background = face.Add<BackgroundImage>(faceMaterial);
    background.rayTarget = false;
    engine::Label& label = face.Child("Label").Stretch().Add<engine::Label>();
    label.SetAlignment(engine::TextAlignment::Center);
    label.rayTarget = false;
    engine::Image& icon = face.Child("Icon")
                              .At(engine::Anchor::MiddleCenter, Vec2(0), Vec2(0))
                              .AddIcon("Sprites/KeyGlyphs/Return");
    icon.Owner().SetActive(false);
    return key.Add<KeyboardKey>(background, label, icon);
}

void KeyboardKey::Setup(Keyboard& keyboard, EKeyboardKey value, bool uppercaseLetters) {
    owner = &keyboard;
    // The role comes before the label, since SetLabel and the word fitting read it.
    key = value;
    if (const std::optional<std::string_view> textKey = KeyboardKeyUtil::LabelTextKey(value)) {
        LocalizeWordLabel(*textKey);
    } else {
        // A pooled key may have held a word before; without this a change of language would put
        // that word back on it.
        languageChanged.Reset();
        SetLabel(KeyboardKeyUtil::ToDisplayString(value, uppercaseLetters));
    }
    pressed = false;
    left = false;
    pointerId.reset();
    fill = normalColor;
    background.SetColor(fill);
    labelFade = fadeTarget = 1;
    available = true;
    ApplyLabelAlpha();
}

void KeyboardKey::LocalizeWordLabel(std::string_view textKey) {
    SetLabel(Localizer::Localize(textKey));
    // Each word key relabels itself and then refits the whole row, so the shared size is
    // provisional while some still show the old language; the last key told settles it.
    languageChanged = OptionHolder::OnOptionChanged.Subscribe([this, textKey](std::string_view option) {
        if (option != "language")
            return;
        SetLabel(Localizer::Localize(textKey));
        if (owner)
            owner->FitWordKeys();
    });
}

void KeyboardKey::SetRect(float x, float y, float width, float height) {
    engine::RectTransform& rect = GetRect();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({x, -y});
    rect.SetSizeDelta({width, height});
}

void KeyboardKey::SetVisualGap(float horizontalGap, float verticalGap) {
    gaps = {horizontalGap, verticalGap};
    // With a horizontal gap of 6 the face stands 3 in from either side, so two touching keys show
    // 6 between their faces.
    Node(background).Stretch({horizontalGap / 2, verticalGap / 2, horizontalGap / 2, verticalGap / 2});
}

void KeyboardKey::SetCornerRadius(float radius) {
    background.SetCornerRadius(radius);
}

void KeyboardKey::SetLabelLight(engine::Color light) {
    const engine::Color tinted{textColor.r * light.r, textColor.g * light.g, textColor.b * light.b, 1};
    label.SetColor(tinted);
    icon.SetColor(tinted);
    ApplyLabelAlpha();
}

void KeyboardKey::SetFontSize(float size) {
    label.SetFontSize(size);
    icon.GetRect().SetSizeDelta(Vec2(size * ICON_TO_FONT));
    FitWordLabel();
}

void KeyboardKey::SetLabel(std::u16string_view text) {
    wordLabel = text;
    labelText = WordLabel::OneLine(text);
    // The comment key is labelled "#" like the key that types one, and shows a hash before lines of text.
    const engine::Sprite* glyph = key == EKeyboardKey::Comment
                                      ? engine::LoadSprite("Sprites/KeyGlyphs/Comment")
                                      : (text.size() == 1 ? GlyphSprite(text[0]) : nullptr);
    icon.Owner().SetActive(glyph != nullptr);
    if (glyph)
        icon.SetSprite(glyph);
    // The icon replaces the text, but labelText keeps it, so LabelString still gives the
    // character.
    label.SetText(glyph ? std::u16string_view() : labelText);
    FitWordLabel();
}

void KeyboardKey::FitWordLabel() {
    // Undoes what an earlier word fit may have left on a pooled key's label.
    if (!KeyboardKeyUtil::IsWordKey(key)) {
        label.SetWrap(false);
        label.SetAutoSize(std::nullopt);
        label.SetMargins({});
        return;
    }
    KeyboardKey* self = this;
    FitWordRow(std::span(&self, 1));
}

// The row's words share one size: the largest at which each fits its key on one line, down to the smallest
// share of the key's size; below it a word that does not fit on one line there takes two, at a place that its
// translation marks for a break, and the row shares the largest size at which each fits so. A word without a
// mark stays on one line and shrinks further. None is cut elsewhere.
void KeyboardKey::FitWordRow(std::span<KeyboardKey* const> words) {
    if (words.empty())
        return;
    constexpr float ROUNDING = 0.01f;
    // The first word's size stands for the row, so the keys passed in must share one font size, as
    // PlaceKeys gives them.
    const float keySize = words.front()->label.Format().size;
    float oneLine = keySize;
    for (KeyboardKey* word : words)
        oneLine = std::min(oneLine, word->WordFit(false, keySize));
    // At a key size of 20 the limit is 11. Words that fit at 14 and 18 give a row of 14, and
    // nothing breaks; words that fit at 8 and 14 give 11, and the first is a candidate for two
    // lines.
    const float row = std::max(oneLine, keySize * SMALLEST_WORD_SCALE);
    // The word must miss the size by more than the rounding of a fit: one that fits at 10.995 of
    // 11 stays whole.
    const auto breaks = [&](KeyboardKey& word, float size) {
        return word.WordFit(false, size) + ROUNDING < size && WordLabel::CanBreak(word.wordLabel);
    };
    float shared = row;
    for (KeyboardKey* word : words)
        shared = std::min(shared, word->WordFit(breaks(*word, row), row));
    shared = std::max(shared, keySize * SMALLEST_WORD_SCALE);
    // Measuring leaves its own text and size range on the labels, so showing them must come last.
    for (KeyboardKey* word : words)
        word->ShowWord(breaks(*word, shared), shared);
}

void KeyboardKey::SetWordText(bool twoLines) {
    // Taken from the key's set size, not the fitted one, so the margins stay the same through the
    // measurements: 2.4 on each side at a size of 20.
    const float inset = label.Format().size * WORD_INSET;
    label.SetMargins(engine::Edges::Symmetric(inset, 0));
    label.SetWrap(false);
    label.SetText(twoLines ? WordLabel::TwoLines(wordLabel) : labelText);
}

float KeyboardKey::WordFit(bool twoLines, float largest) {
    constexpr float TINY = 0.01f;
    SetWordText(twoLines);
    // The low limit lets even a long word shrink until it fits, so the result tells how far it
    // misses; a word that fits returns largest itself.
    label.SetAutoSize(engine::Label::SizeRange{largest * TINY, largest});
    return label.FontSize();
}

void KeyboardKey::ShowWord(bool twoLines, float size) {
    SetWordText(twoLines);
    label.SetAutoSize(
        engine::Label::SizeRange{std::min(size, label.Format().size * SMALLEST_WORD_SCALE), size});
}

void KeyboardKey::SetColors(engine::Color normal, engine::Color pressed, engine::Color text) {
    normalColor = normal;
    pressedColor = pressed;
    fill = normal;
    background.SetColor(normal);
    // The text's alpha is kept apart from its colour, so that ApplyLabelAlpha can combine it with
    // the fade while SetLabelLight tints the colour alone.
    labelAlpha = text.a;
    text.a = 1;
    textColor = text;
    label.SetColor(text);
    icon.SetColor(text);
    ApplyLabelAlpha();
}

void KeyboardKey::FadeTo(float alpha, float duration) {
    fadeTarget = alpha;
    fadeAtOnce = duration <= 0;
    // Over 0.5 seconds the speed is 2 a second, so a fade from 1 to 0.4 is done after 0.3 seconds.
    fadeSpeed = fadeAtOnce ? 0 : 1 / duration;
    if (fadeAtOnce) {
        labelFade = alpha;
        ApplyLabelAlpha();
    }
}

void KeyboardKey::SetAvailable(bool value) {
    if (std::exchange(available, value) != value)
        ApplyLabelAlpha();
}

void KeyboardKey::ApplyLabelAlpha() {
    // A text alpha of 0.8, half faded on an unavailable key, gives 0.8 * 0.5 * 0.25 = 0.1.
    const float alpha = labelAlpha * labelFade * (available ? 1 : UNAVAILABLE_ALPHA);
    label.SetAlpha(alpha);
    icon.SetAlpha(alpha);
}

void KeyboardKey::Update() {
    const engine::Color& target = pressed ? pressedColor : normalColor;
    if (DistanceSquared(fill, target) >= 1e-10f) {
        // At 60 frames a second t is a third, so a frame covers a third of what is left; the clamp
        // keeps a frame longer than 0.05 seconds from overshooting.
        const float t = std::clamp(PRESS_FADE_SPEED * engine::Time::DeltaTime(), 0.0f, 1.0f);
        const glm::vec4 mixed = glm::mix(Channels(fill), Channels(target), t);
        fill = {mixed.r, mixed.g, mixed.b, mixed.a};
        background.SetColor(fill);
    }
    if (labelFade != fadeTarget) {
        const float step = fadeSpeed * engine::Time::UnscaledDeltaTime();
        // The last step lands on the target exactly, which the comparison above needs to end the
        // fade.
        labelFade = std::abs(fadeTarget - labelFade) <= step
                        ? fadeTarget
                        : labelFade + std::copysign(step, fadeTarget - labelFade);
        ApplyLabelAlpha();
    }
}

void KeyboardKey::OnPointerDown(engine::PointerEvent& event) {
    if (!event.IsPrimary() || !owner || pointerId)
        return;
    pointerId = event.pointerId;
    pressed = true;
    left = false;
    owner->OnKeyPointerDown(*this, event.position);
}

void KeyboardKey::OnPotentialDrag(engine::PointerEvent& event) {
    if (event.pointerId == pointerId)
        event.useDragThreshold = false;
}

void KeyboardKey::OnDrag(engine::PointerEvent& event) {
    if (event.pointerId != pointerId || !owner)
        return;
    // Happens once in a press: the keyboard hears the cancel before the drag, and a finger that
    // comes back does not press the key again.
    if (!left && !GetRect().Contains(event.position)) {
        left = true;
        pressed = false;
        owner->OnKeyPointerCancel(*this);
    }
    owner->OnKeyDrag(*this, event.position);
}

void KeyboardKey::OnPointerUp(engine::PointerEvent& event) {
    if (event.pointerId != pointerId)
        return;
    // Cleared before the keyboard is told, so its handler sees a released key. The release is
    // passed on even if the finger had left.
    pointerId.reset();
    pressed = false;
    if (owner)
        owner->OnKeyPointerUp(*this, event.position);
}

} // namespace qeld
