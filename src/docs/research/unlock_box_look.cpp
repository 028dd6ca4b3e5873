/*
 * The constructor builds the widgets once, and those that a research has no use for stay null.
 * Paint then sets what depends on progress, and PaintFrame the frame's colours, which also depend
 * on whether the farm can pay. The two meet in the button: Paint decides whether it is
 * interactable, and that decides which of PaintFrame's colours is seen.
 */
#include "docs/research/unlock_box_look.h"

#include "content/catalogue/unlock_so.h"
#include "docs/research/layout/tree_plan.h"
#include "editor/markup/code_markup.h"
#include "engine/base/text/format.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;
using tree_measures::DEFAULT_HEIGHT;
using tree_measures::MULTI_UNLOCK_HEIGHT;

constexpr float CORNER = 28;
constexpr float FRAME = 8;
// Between the box's edge and what it shows.
constexpr float INSET = 18;
constexpr float GAIN_SIZE = 50;
constexpr float BADGE_HEIGHT = 46;
constexpr float BADGE_CORNER = 14;
constexpr TextFormat COUNT_FORMAT{.size = 30, .bold = true};
constexpr TextFormat TOO_HIGH_FORMAT{.size = 24, .bold = true};
constexpr Label::SizeRange CODE_SIZE{22, 44};
constexpr float LOCKED_ALPHA = 0.1f;

// Turns a field of the tree's colours into a plain function of the theme, the form in which
// AddPanel takes a colour.
template <Color ColorTheme::UnlocksColors::* Field>
Color TreeColor(const ColorTheme& theme) {
    return theme.unlocks.*Field;
}

Image& AddRounded(Node node, float corner) {
    Image& image = node.AddImage("Sprites/Panel");
    // The multiplier shrinks the sprite's own corner, so it goes up as the corner goes down: 14
    // needs twice the multiplier of 28. The corner must not be 0.
    image.SetPixelsPerUnitMultiplier(style::SPRITE_CORNER_PX / corner);
    return image;
}

Color Faded(Color color, float alpha) {
    // Multiplies rather than replaces, so a colour that is already translucent keeps its share:
    // 0.8 faded by 0.1 gives 0.08.
    color.a *= alpha;
    return color;
}

} // namespace

UnlockBoxLook::UnlockBoxLook(Node box, const UnlockSO& research) : research(research) {
    Button& control = box.Add<Button>();
    control.SetTargetGraphic(&AddRounded(box.Child("Face").Stretch(), CORNER));
    button = &box.Add<ColoredButton>(control, nullptr, nullptr);
    button->pressSoundWhenNotInteractable = true;

    // Added between the face and the background, which then covers all of the bar but the rim. The
    // count comes last, to lie over the card, hence the second check below.
    if (research.IsMultiUnlock())
        AddLevelBar(box);
    // Inset by the frame's 8 units, with a corner of 28 - 8 = 20, so that the rim is equally wide
    // around the curves.
    AddPanel(box.Child("Background").Stretch(FRAME), &TreeColor<&ColorTheme::UnlocksColors::boxBackground>,
             CORNER - FRAME);
    AddSubject(box.Child("Subject").Top(DEFAULT_HEIGHT));
    if (research.IsMultiUnlock())
        AddLevelCount(box);
}

// A second frame, cut off at the height of the level so that its corners keep their shape.
void UnlockBoxLook::AddLevelBar(Node box) {
    const Node bar = box.Child("LevelBar").Bottom(0).Clip();
    AddPanel(bar.Child("Fill").Bottom(MULTI_UNLOCK_HEIGHT),
             &TreeColor<&ColorTheme::UnlocksColors::alreadyUnlocked>, CORNER);
    // Paint resizes this clipping parent and not the fill, which keeps its full height.
    semiUnlockedRing = &bar.GetRect();
}

void UnlockBoxLook::AddSubject(Node area) {
    // Paint relies on this choice: it tests both pointers and updates the one that was set.
    if (research.mesh) {
        image =
            &area.Child("Icon").Stretch(INSET - FRAME / 2).AddIcon("UnlockTextures/" + research.unlockName);
    } else {
        codeText = &area.Child("Code").Stretch(INSET).Add<Label>(u"", TextFormat{.font = Font::Code},
                                                                 TextAlignment::Center);
        // Without wrapping, long code shrinks towards the smaller size of the range instead of
        // breaking its lines.
        codeText->SetWrap(false);
        codeText->SetAutoSize(CODE_SIZE);
    }
    if (!research.gainResource.empty()) {
        gainImage = &area.Child("Gain")
                         .At(Anchor::UpperRight, Vec2(-FRAME), Vec2(GAIN_SIZE))
                         .AddIcon("ItemTextures/" + research.gainResource);
    }
}

void UnlockBoxLook::AddLevelCount(Node box) {
    const Node panel = box.Child("Levels").Bottom(BADGE_HEIGHT, Edges::All(INSET));
    multiUnlockedPanel = &AddRounded(panel, BADGE_CORNER);
    multiUnlockText = &panel.Child("Count").Stretch().Add<Label>(u"", COUNT_FORMAT, TextAlignment::Center);
    multiUnlockText->SetWrap(false);

    const Node badge = box.Child("TooHigh").Top(BADGE_HEIGHT, Edges::All(INSET)).Active(false);
    AddPanel(badge, [](const ColorTheme& theme) { return theme.code.errorBackground; }, BADGE_CORNER);
    AddPlainLabel(
        badge.Child("Text").Stretch(), TOO_HIGH_FORMAT,
        [](const ColorTheme& theme) { return theme.code.errorTitle; }, TextAlignment::Center)
        .SetText(u"TOO HIGH");
    tooHighBadge = &badge.GetObject();
}

void UnlockBoxLook::Paint(const ColorTheme& theme, const Progress& progress) {
    // Follows the ancestors and not the state: a research that is owned while an ancestor is not
    // still fades.
    const float alpha = progress.unlockable ? 1 : LOCKED_ALPHA;
    if (image)
        image->SetAlpha(alpha);
    if (codeText) {
        const SyntaxPalette palette = progress.unlockable ? SyntaxPalette::Of(theme) : SyntaxPalette();
        codeText->SetText(SyntaxColor2(research.displayCode, palette));
        codeText->SetColor(Faded(theme.code.text.text, alpha));
    }
    if (research.IsMultiUnlock()) {
        // Divided as floats, since whole numbers would give 0 for every level below the highest.
        const float share = static_cast<float>(progress.level) / static_cast<float>(research.maxUnlockLevel);
        // Level 2 of 5 fills 0.4 of the height. A level that is too high, such as 7 of 5, would
        // give 1.4 and is held at 1.
        semiUnlockedRing->SetSize(Y, MULTI_UNLOCK_HEIGHT * Clamp01(share));
        multiUnlockedPanel->SetColor(theme.unlocks.unlockCountBackground);
        multiUnlockText->SetText(Format(u"{0} / {1}", progress.level, research.maxUnlockLevel));
        // Read on every box, so never faded: a faded count fell below a readable contrast on its pill.
        multiUnlockText->SetColor(theme.unlocks.unlockCountText);
        tooHighBadge->SetActive(progress.state == UnlockState::TooHigh);
    }
    // Includes a research that the farm cannot pay for yet, which PaintFrame tells apart by colour
    // alone.
    button->SetInteractable(IsForSale(progress.state) || progress.state == UnlockState::TooHigh);
}

void UnlockBoxLook::PaintFrame(const ColorTheme& theme, UnlockState state, bool affordable) {
    const ColorTheme::UnlocksColors& tree = theme.unlocks;
    // A level that is too high is not for sale, so it takes the unlockable colours whatever the
    // farm can pay.
    StateColors colors =
        (IsForSale(state) && !affordable ? tree.unaffordable : tree.unlockable).ToColorBlock();
    // Owned and locked boxes are not interactable, so the disabled colour is the one they show.
    if (!IsForSale(state))
        colors.disabled = state == UnlockState::Unlocked ? tree.alreadyUnlocked : tree.notUnlockable;
    button->SetOverrideColors(colors);
}

} // namespace qeld
