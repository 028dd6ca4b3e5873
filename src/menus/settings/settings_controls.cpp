/*
 * Builds the controls of the settings rows from canvas nodes and turns presses into events. A
 * Create call lays out the node and adds the control to it, and the control holds references to
 * the parts that change later. Values come in through setters that raise none of the control's
 * events and go out through events, so an owner can refresh a control without starting a loop. The
 * switch flips its own value at a press, while segments, picker button and key caps report the
 * press and wait for the owner to set the new look.
 */
#include "menus/settings/settings_controls.h"

#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/scene/time.h"
#include "ui/layout/layout_elements.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;

constexpr std::string_view PANEL_SPRITE = "Sprites/Panel";
constexpr std::string_view CIRCLE_SPRITE = "Sprites/Circle";

constexpr float CONTROL_HEIGHT = 52;
constexpr float SEGMENT_HEIGHT = 48;
constexpr float SLIDER_HEIGHT = 48;
constexpr float SLIDER_BAR = 8;
constexpr float SLIDER_HANDLE = 34;
constexpr float CAP_HEIGHT = 44;
constexpr float CAP_MIN_WIDTH = 44;
constexpr float PICKER_MIN_WIDTH = 150;
constexpr TextFormat VALUE_FORMAT{.size = 20, .bold = true};

// A corner radius of half the height gives round ends: 48 high gives a radius of 24. The height is
// not read from the node, so it has to match the height that the node is laid out with.
Image& AddPill(Node node, ThemeColor color, float height) {
    Image& image = AddPanel(node, std::move(color), height / 2);
    return image;
}

// On a touch screen a list is scrolled with the thumb wherever it lies, so a finger that moves more up or
// down than across hands its drag to the list and leaves the value alone; a tap still sets the value.
class ScrollFriendlySlider : public Slider, public IClickHandler {
public:
    using Slider::Slider;

    // A primary touch gets just the pressed look from Selectable, and touchPending notes that the
    // value is still to be decided by OnBeginDrag or OnPointerClick. Other presses go straight to
    // Slider.
    void OnPointerDown(PointerEvent& event) override {
        touchPending = event.kind == PointerKind::Touch && event.IsPrimary();
        if (touchPending)
            Selectable::OnPointerDown(event);
        else
            Slider::OnPointerDown(event);
    }

    // While a touch is pending, Slider has not had its own press yet, so this step is kept from it
    // too.
    void OnPotentialDrag(PointerEvent& event) override {
        if (!touchPending)
            Slider::OnPotentialDrag(event);
    }

    void OnBeginDrag(PointerEvent& event) override {
        // Clearing the flag here means that a click after this drag finds nothing pending and does
        // not set the value again.
        if (!std::exchange(touchPending, false))
            return;
        const Vec2 moved = event.position - event.pressPosition;
        // The search starts at the parent. Without a list above the slider, the drag goes to the
        // slider in whatever direction it moves.
        ScrollView* list = Owner().Parent() ? Owner().Parent()->GetInParents<ScrollView>() : nullptr;
        // A move of (6, -10) goes to the list, since 10 is more than 6; a move of (10, 10) is a
        // tie and stays with the slider.
        if (list && std::abs(moved.y) > std::abs(moved.x)) {
            // The list has had no part in this gesture so far, so after becoming the drag's target
            // it is passed the two opening steps by hand, in their usual order.
            event.dragTarget = &list->Owner();
            list->OnPotentialDrag(event);
            list->OnBeginDrag(event);
            return;
        }
        // The press that was put off is made up for on a copy of the event, placed where the
        // finger went down and not where it has moved to. The original event keeps its position.
        PointerEvent press = event;
        press.position = event.pressPosition;
        Slider::OnPointerDown(press);
    }

    void OnPointerClick(PointerEvent& event) override {
        // The flag is still set only if no drag has begun, which makes this a tap. Slider then
        // gets a press and a release together, as it would from a mouse.
        if (!std::exchange(touchPending, false))
            return;
        Slider::OnPointerDown(event);
        Slider::OnPointerUp(event);
    }

private:
    bool touchPending = false;
};

} // namespace

// Switch

SettingsSwitch& SettingsSwitch::Create(Node node) {
    node.Fixed({WIDTH, HEIGHT}).CatchRays();
    return node.Add<SettingsSwitch>();
}

void SettingsSwitch::OnCreated() {
    ThemedWidget::OnCreated();
    const Node node(*this);
    const Node trackNode = node.Child("Track").IgnoreLayout().Stretch();
    track = &trackNode.AddImage(PANEL_SPRITE);
    // Scales the sprite's corner to half the switch's height, 22, so the track's ends are round.
    track->SetPixelsPerUnitMultiplier(style::SPRITE_CORNER_PX / (HEIGHT / 2));
    track->rayTarget = false;
    // With a height of 44 and an inset of 4 the knob is 36 across.
    const float knobSize = HEIGHT - 2 * inset;
    const Node knobNode =
        node.Child("Knob").IgnoreLayout().At(Anchor::MiddleLeft, {inset, 0}, Vec2(knobSize));
    // With the pivot on the knob's left edge, its anchored x is the gap from the track's left end,
    // which Draw counts on.
    knobNode.GetRect().SetPivot({0, 0.5f});
    knobNode.AddImage(CIRCLE_SPRITE).rayTarget = false;
    knob = &knobNode.GetRect();
    // The value changes before the event is raised, so a listener that calls Value() gets the new
    // one. The knob is not moved here; Update slides it over the next frames.
    Keep(node.Add<Button>().clicked.Subscribe([this] {
        on = !on;
        valueChanged.Raise(on);
    }));
    Draw();
}

// Jumps to the end of the track without a slide. An equal value returns early, so an owner that
// writes back the value just reported does not cut the slide short.
void SettingsSwitch::SetValueWithoutNotify(bool value) {
    if (value == on)
        return;
    on = value;
    position = on ? 1.f : 0.f;
    Draw();
}

void SettingsSwitch::Update() {
    const float target = on ? 1.f : 0.f;
    // The knob's travel depends on the width, so a new width from the layout needs a redraw even
    // when the knob is at rest.
    if (GetRect().Size().x != drawnWidth)
        Draw();
    if (Approximately(position, target))
        return;
    // A full slide takes slideSeconds: at 0.12, a frame of 0.03 seconds moves position by 0.25.
    // Zero or less jumps to the target and avoids the division.
    position =
        slideSeconds <= 0 ? target : MoveTowards(position, target, Time::UnscaledDeltaTime() / slideSeconds);
    Draw();
}

void SettingsSwitch::ApplyTheme(const ColorTheme&) {
    Draw();
}

void SettingsSwitch::Draw() {
    // Both parts are unset until OnCreated has built them, and a theme may be applied before that.
    if (!track || !knob)
        return;
    // Eases in and out while keeping 0 and 1 as they are: a position of 0.25 gives 0.0625 * 2.5,
    // about 0.16. The knob's place and the track's colour share this value.
    const float eased = position * position * (3 - 2 * position);
    drawnWidth = GetRect().Size().x;
    // At a width of 76 the travel is 76 - 36 - 8 = 32, so x runs from 4 to 36. A width too small
    // for the knob gives no travel instead of a negative one.
    const float travel = std::max(0.f, drawnWidth - knob->Size().x - 2 * inset);
    knob->SetAnchoredPosition({inset + eased * travel, 0});
    track->SetColor(
        Lerp(PortPalette::Current(PortColor::Track), PortPalette::Current(PortColor::Button), eased));
}

// Segments

SettingsSegments& SettingsSegments::Create(Node node) {
    node.Height(SEGMENT_HEIGHT)
        .Row({.spacing = 4, .padding = Edges::All(4), .expandWidth = true, .expandHeight = true});
    // Made before the segments and left out of the row, so it fills the control behind them.
    AddPill(node.Child("Track").IgnoreLayout().Stretch(), PortColor::Well, SEGMENT_HEIGHT);
    return node.Add<SettingsSegments>();
}

// Reuses the segments already built, adds those that are lacking and switches off the surplus. It
// does not choose one, so call SetSelectedWithoutNotify afterwards: faces and text colours are set
// there.
void SettingsSegments::SetValues(const std::vector<std::u16string>& labels) {
    while (pool.size() < labels.size()) {
        const int index = static_cast<int>(pool.size());
        const Node node = Node(*this).Child("Segment" + std::to_string(index)).CatchRays().Flexible(X);
        Segment segment;
        segment.object = &node.GetObject();
        // The row's padding of 4 above and below leaves a face 40 high.
        segment.face =
            &AddPill(node.Child("Face").IgnoreLayout().Stretch(), PortColor::Button, SEGMENT_HEIGHT - 8);
        const Node text = node.Row({.padding = Edges::Symmetric(8, 0),
                                    .alignment = Anchor::MiddleCenter,
                                    .expandWidth = true,
                                    .expandHeight = true})
                              .Child("Text");
        segment.label = &AddPlainLabel(text, VALUE_FORMAT, PortColor::MutedText, TextAlignment::Center);
        OneLineLabel::Apply(*segment.label);
        segment.labelColor = text.GetObject().Get<ThemedGraphic>();
        // A segment keeps its place in the pool for good, so the captured index stays right when
        // the labels change. The chosen look does not move until the owner sets it.
        Keep(node.Add<Button>().clicked.Subscribe([this, index] { selected.Raise(index); }));
        pool.push_back(std::move(segment));
    }
    count = static_cast<int>(labels.size());
    for (size_t i = 0; i < pool.size(); ++i) {
        pool[i].object->SetActive(i < labels.size());
        if (i < labels.size())
            pool[i].label->SetText(labels[i]);
    }
}

// An index outside the current labels, such as -1, leaves no segment chosen.
void SettingsSegments::SetSelectedWithoutNotify(int index) {
    for (int i = 0; i < count; ++i) {
        const bool chosen = i == index;
        pool[i].face->Owner().SetActive(chosen);
        pool[i].labelColor->SetColor(chosen ? PortColor::ButtonText : PortColor::MutedText);
    }
}

// Slider

SettingsSlider& SettingsSlider::Create(Node node) {
    node.Height(SLIDER_HEIGHT).CatchRays();
    const Node bar = node.Child("Bar").Anchors({0, 0.5f}, {1, 0.5f});
    // The anchors span the control's width, so the negative size delta takes 34 off it: a control
    // 334 wide gets a bar of 300.
    bar.GetRect().SetSizeDelta({-SLIDER_HANDLE, SLIDER_BAR});
    AddPill(bar.Child("Track").Stretch(), PortColor::Track, SLIDER_BAR);
    const Node fill = bar.Child("Fill").Stretch();
    AddPill(fill, PortColor::Button, SLIDER_BAR);
    // Placed after the fill and before the handle, so the strip covers the one and stays under the
    // other.
    const Node heldBack = bar.Child("HeldBack").Stretch().Active(false);
    AddPill(heldBack, PortColor::MutedText, SLIDER_BAR).SetAlpha(0.6f);
    // The bar stops half a handle short of each end, so the handle's centre marks the value.
    const Node handle = bar.Child("Handle").At(Anchor::MiddleLeft, {}, Vec2(SLIDER_HANDLE)).Pivot(Vec2(0.5f));
    handle.AddImage(CIRCLE_SPRITE).Owner().Add<ThemedGraphic>(PortColor::Handle);
    Slider& slider = node.Add<ScrollFriendlySlider>(&fill.GetRect(), &handle.GetRect());
    SettingsSlider& control = node.Add<SettingsSlider>();
    control.slider = &slider;
    control.heldBack = &heldBack.GetRect();
    control.Keep(slider.changed.Subscribe([&control](float value) { control.valueChanged.Raise(value); }));
    control.Keep(slider.released.Subscribe([&control] { control.released.Raise(); }));
    return control;
}

float SettingsSlider::Value() const {
    return slider->Value();
}

// The strip is not laid out again here, so set the value or the strip after the range.
void SettingsSlider::SetRange(float min, float max) {
    slider->SetRange(min, max);
}

void SettingsSlider::SetValueWithoutNotify(float value) {
    slider->SetValueWithoutNotice(value);
    // The strip ends at the slider's value, so it has to be laid out again from the remembered
    // start.
    SetHeldBackFrom(heldBackFrom);
}

void SettingsSlider::SetHeldBackFrom(std::optional<float> shown) {
    heldBackFrom = shown;
    heldBack->Owner().SetActive(shown.has_value());
    if (!shown)
        return;
    const float range = slider->Max() - slider->Min();
    // Turns a value into a fraction of the bar. In a range of 0 to 200, a shown value of 120 and a
    // set value of 160 put the strip from 0.6 to 0.8. An empty range gives 0 instead of dividing
    // by zero.
    const auto at = [&](float value) { return range > 0 ? Clamp01((value - slider->Min()) / range) : 0; };
    heldBack->SetAnchors(X, at(*shown), at(slider->Value()));
}

// Listeners that wait for the release to finish a change still hear of it. The slider is null
// until Create assigns it, hence the check.
void SettingsSlider::OnDisable() {
    // A finger that was on the slider when the screen closed lets go of it.
    if (slider && slider->CurrentState() == Selectable::State::Pressed)
        released.Raise();
}

// Value box

SettingsValueBox& SettingsValueBox::Create(Node node) {
    // One row holds both looks: the value alone, or the set value, chevron and shown value.
    // SetText and SetBoth each switch one look on and the other off.
    node.Row({.spacing = 6, .alignment = Anchor::MiddleRight, .controlWidth = true, .controlHeight = true});
    node.FitContent(Fit::Preferred, Fit::None);
    SettingsValueBox& box = node.Add<SettingsValueBox>();
    box.set = &AddPlainLabel(node.Child("Set"), VALUE_FORMAT, PortColor::MutedText, TextAlignment::Right);
    const Node chevron = node.Child("Chevron").Fixed(Vec2(22));
    AddIcon(chevron, Icon::Right, PortColor::MutedText);
    box.chevron = &chevron.GetObject();
    box.shown = &AddPlainLabel(node.Child("Shown"), VALUE_FORMAT, PortColor::Accent, TextAlignment::Right);
    box.value = &AddPlainLabel(node.Child("Value"), VALUE_FORMAT, PortColor::Text, TextAlignment::Right);
    for (Label* label : {box.set.Get(), box.shown.Get(), box.value.Get()})
        OneLineLabel::Apply(*label);
    box.SetText(u"");
    return box;
}

void SettingsValueBox::SetText(std::u16string_view text) {
    value->SetText(text);
    value->Owner().SetActive(true);
    for (Object* part : {&set->Owner(), chevron.Get(), &shown->Owner()})
        part->SetActive(false);
}

void SettingsValueBox::SetBoth(std::u16string_view setText, std::u16string_view shownText) {
    set->SetText(setText);
    shown->SetText(shownText);
    value->Owner().SetActive(false);
    for (Object* part : {&set->Owner(), chevron.Get(), &shown->Owner()})
        part->SetActive(true);
}

// Picker button

SettingsPickerButton& SettingsPickerButton::Create(Node node) {
    node.Height(CONTROL_HEIGHT).Min(X, PICKER_MIN_WIDTH).CatchRays();
    node.Row({.spacing = 6,
              .padding = Edges::Symmetric(16, 0),
              .alignment = Anchor::MiddleRight,
              .expandHeight = true});
    node.FitContent(Fit::Preferred, Fit::None);
    AddPanel(node.Child("Face").IgnoreLayout().Stretch(), PortColor::Raised);
    SettingsPickerButton& button = node.Add<SettingsPickerButton>();
    button.value = &AddPlainLabel(node.Child("Value"), VALUE_FORMAT, PortColor::Text, TextAlignment::Right);
    OneLineLabel::Apply(*button.value);
    AddIcon(node.Child("Arrow").Fixed(Vec2(26)), Icon::Down, PortColor::MutedText);
    Button& press = node.Add<Button>();
    // The face is found by its child's name, and the result is used without a null check, so both
    // places must keep the same name.
    press.SetTargetGraphic(node.GetObject().FindDescendant("Face")->Get<Image>());
    button.Keep(press.clicked.Subscribe([&button] { button.clicked.Raise(); }));
    return button;
}

void SettingsPickerButton::SetText(std::u16string_view text) {
    value->SetText(text);
}

// Key caps

SettingsKeyCaps& SettingsKeyCaps::Create(Node node) {
    node.Height(CONTROL_HEIGHT).CatchRays();
    node.Row({.alignment = Anchor::MiddleRight, .expandHeight = true}).FitContent(Fit::Preferred, Fit::None);
    SettingsKeyCaps& control = node.Add<SettingsKeyCaps>();
    const Node caps = node.Child("Caps").Row({.spacing = 6, .alignment = Anchor::MiddleRight});
    caps.FitContent(Fit::Preferred, Fit::None);
    // Caps and the listening look are siblings that take turns in SetListening. The button sits on
    // their parent, so a press is reported in either look.
    control.caps = &caps.GetObject();
    const Node listening = node.Child("Listening")
                               .Row({.padding = Edges::Symmetric(14, 0), .alignment = Anchor::MiddleCenter})
                               .Active(false);
    listening.FitContent(Fit::Preferred, Fit::None).Height(CAP_HEIGHT);
    AddOutline(listening.Child("Ring").IgnoreLayout().Stretch(), PortColor::Accent, 10);
    control.listeningLook = &listening.GetObject();
    control.prompt = &AddPlainLabel(listening.Child("Prompt"), VALUE_FORMAT, PortColor::Accent);
    OneLineLabel::Apply(*control.prompt);
    control.Keep(node.Add<Button>().clicked.Subscribe([&control] { control.clicked.Raise(); }));
    return control;
}

void SettingsKeyCaps::SetKeys(const std::vector<std::string>& keys) {
    while (pool.size() < keys.size()) {
        const Node cap = Node(*caps).Child("Cap" + std::to_string(pool.size()));
        // Text 30 wide gives a cap of 30 + 24 = 54, while a single narrow letter gets the minimum
        // of 44 and so a square cap.
        cap.Height(CAP_HEIGHT)
            .Min(X, CAP_MIN_WIDTH)
            .Row({.padding = Edges::Symmetric(12, 0), .alignment = Anchor::MiddleCenter});
        cap.FitContent(Fit::Preferred, Fit::None);
        AddPanel(cap.Child("Face").IgnoreLayout().Stretch(), PortColor::Raised, 10);
        Label& label = AddPlainLabel(cap.Child("Text"), VALUE_FORMAT, PortColor::Text, TextAlignment::Center);
        OneLineLabel::Apply(label);
        pool.emplace_back(&label);
    }
    for (size_t i = 0; i < pool.size(); ++i) {
        // The pool holds labels and reaches the cap as the label's parent, so the text must stay a
        // direct child of its cap. With no keys, every cap is switched off.
        Object& cap = *pool[i]->Owner().Parent();
        cap.SetActive(i < keys.size());
        if (i < keys.size())
            pool[i]->SetText(ToUtf16(keys[i]));
    }
}

void SettingsKeyCaps::SetListening(bool listening, std::u16string_view text) {
    prompt->SetText(text);
    listeningLook->SetActive(listening);
    caps->SetActive(!listening);
}

} // namespace qeld
