/*
 * Builds the scene once, in OnCreated, and submits the whole field anew on each Update. The card
 * is filled from the top down: a header with the counter and its button, then the scrolling list.
 * Two members carry state between calls: `clicks`, raised by the button's callback, and
 * `fieldAngle`, raised by the space bar and read when the field is laid out.
 */
#include "showcase/showcase.h"

#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/rect_clip.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/resources/graphics_assets.h"
#include "engine/input/input.h"

namespace qeld::engine {
namespace {

constexpr Color ACCENT = Color::Rgb(0xFFC857);
constexpr Color PANEL = Color::Rgb(0x303848);
constexpr Color ROW = Color::Rgb(0x1C2230);
constexpr float CAMERA_DISTANCE = 45;
constexpr float TURN_DEGREES = 15;
constexpr size_t ROW_COUNT = 12;
// The colour in the tags is ACCENT's value written as text, so a change to one needs the same
// change in the other.
constexpr std::array<std::u16string_view, 3> TEXTS{
    u"The <b>drone</b> tills, plants and <color=#FFC857>harvests</color> while you think of what comes next.",
    u"Дрон пашет, сажает и <u>собирает урожай</u>, пока вы думаете, что делать дальше.",
    u"ドローンは畑を耕し、種をまき、<color=#FFC857>収穫</color>します。その間に次の一手を考えましょう。"};

} // namespace

void Showcase::OnCreated() {
    AddCamera();
    const Node card =
        Node::RootCanvas(Owner(), "Canvas").Child("Card").At(Anchor::MiddleLeft, {40, 0}, {520, 560});
    card.AddImage("Sprites/Panel", PANEL).SetPixelsPerUnitMultiplier(3);
    card.Column({.spacing = 16, .padding = Edges::All(16), .expandWidth = true});
    AddHeader(card.Child("Header").Height(56));
    AddList(card.Child("List").Flexible(Y));
}

void Showcase::AddCamera() {
    Graphics::Inst()->shading.sun.rotation = FromEuler({-30, 140, 0});
    auto& camera = Owner().CreateChild("Camera").Add<Camera>();
    camera.backgroundColor = Color::Rgb(0x8CC4E4);
    camera.renderShadows = false;
    const Quat rotation = FromEuler({-55, 180, 0});
    camera.GetTransform().SetLocalRotation(rotation);
    // Steps back 45 units from the origin along the camera's own axis, so a new rotation orbits
    // the field instead of losing it from view.
    camera.GetTransform().SetLocalPosition(rotation * Vec3(0, 0, -CAMERA_DISTANCE));
}

void Showcase::AddHeader(Node header) {
    header.Row({.spacing = 12, .alignment = Anchor::MiddleLeft});
    counter = header.Child("Counter").Flexible(X).Add<Label>(u"Clicks: 0", TextFormat{.size = 28});
    const Node button = header.Child("Count").Fixed(Vec2(56));
    button.AddImage("Sprites/Panel", ACCENT).SetPixelsPerUnitMultiplier(5);
    button.Child("Icon").Stretch(12).AddIcon("Sprites/Icons/Plus", ROW);
    // The callback captures `this` and reads `counter` at each click, so it must not outlive the
    // component.
    Keep(button.Add<Button>().clicked.Subscribe(
        [this] { counter->SetText(ToUtf16(fmt::format("Clicks: {}", ++clicks))); }));
}

void Showcase::AddList(Node room) {
    list = room.AddScrollView(false, true);
    list->Viewport().Owner().Get<RectClip>()->SetSoftness({0, 24});
    AddScrollbar(*list, Y, "Sprites/Panel", 6);
    // Only the height follows the content: the rows may grow taller than the viewport, which is
    // what gives the list something to scroll.
    const Node rows = Node(*list->Content()).FitContent(Fit::None, Fit::Preferred);
    rows.Column({.spacing = 10, .padding = {.right = 14}, .expandWidth = true});
    for (size_t i = 0; i < ROW_COUNT; ++i) {
        const Node row = rows.Child("Row").Row(
            {.spacing = 12, .padding = Edges::All(12), .alignment = Anchor::MiddleLeft});
        row.AddImage("Sprites/Panel", ROW).SetPixelsPerUnitMultiplier(5);
        row.Child("Icon").Fixed(Vec2(36)).AddIcon("Sprites/Circle", ACCENT);
        // Twelve rows share three texts, so rows 0, 3, 6 and 9 show the first.
        row.Child("Text").Add<Label>(TEXTS[i % TEXTS.size()], TextFormat{.size = 21});
    }
}

void Showcase::Update() {
    if (Input::Inst()->WentDown(KeyCode::Space))
        fieldAngle += TURN_DEGREES;
    const Quat turn = AngleAxis(fieldAngle, {0, 0, 1});
    std::vector<Mat4> field;
    // Integer division puts x and y at -25 to 24 for a side of 50, which makes 2500 instances
    // around the origin. The field lies in the xy plane, hence the turn about z.
    for (int y = 0; y < FIELD_SIDE; ++y) {
        for (int x = 0; x < FIELD_SIDE; ++x)
            field.push_back(Trs(turn * Vec3(x - FIELD_SIDE / 2, y - FIELD_SIDE / 2, 0)));
    }
    Graphics::Inst()->world.DrawInstanced(LoadMesh("Crops/pumpkin_reduced"),
                                          {.material = LoadMaterial("UnclampedPalette")}, field);
}

} // namespace qeld::engine
