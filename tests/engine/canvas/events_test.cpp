/*
 * Feeds taps, drags and touches to a canvas and checks which objects hear of them and in what
 * order. The fixture holds a list with a row in it; recording components on them append lines such
 * as "Row down" to one shared vector, which Take hands over and empties. Other tests cast rays
 * directly, to see what lies in front at a point. The rest use real buttons, toggles and sliders
 * and check selection, tint and value.
 */
#include "canvas_test.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/events/raycast.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/slider.h"

namespace qeld::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Calls = std::vector<std::string>;

struct Recorder : Component {
    // The vector belongs to the fixture; holding it by reference puts the notes of several objects
    // into one sequence, so their order can be compared.
    explicit Recorder(Calls& calls) : calls(calls) {}
    void Note(std::string_view what) { calls.push_back(Owner().name + " " + std::string(what)); }
    Calls& calls;
};

struct Pressable : Recorder, IPressHandler, IClickHandler {
    using Recorder::Recorder;
    void OnPointerDown(PointerEvent&) override { Note("down"); }
    void OnPointerUp(PointerEvent&) override { Note("up"); }
    void OnPointerClick(PointerEvent&) override { Note("click"); }
};

struct Draggable : Recorder, IDragHandler {
    using Recorder::Recorder;
    void OnBeginDrag(PointerEvent&) override { Note("begin"); }
    void OnEndDrag(PointerEvent&) override { Note("end"); }
};

struct Hoverable : Recorder, IHoverHandler {
    using Recorder::Recorder;
    void OnPointerEnter(PointerEvent&) override { Note("enter"); }
    void OnPointerExit(PointerEvent&) override { Note("exit"); }
};

// A bare marker: its presence on an object is what spares the selection when that object is
// pressed.
struct Key : Component, IRetainsInputFieldFocus {};

class EventsTest : public CanvasTest {
protected:
    Calls Take() { return std::exchange(calls, {}); }
    // Each phase gets a frame of its own, so one is handled before the next arrives.
    void Touch(TouchPhase phase, Vec2 position, int id = 0) {
        Finger(id, phase, position);
        Step();
    }
    // Lists the hits from front to back.
    static Calls NamesAt(Vec2 point) {
        Calls names;
        for (const Object* hit : RaycastAll(point))
            names.push_back(hit->name);
        return names;
    }

    Calls calls;
    // The row covers the lower left 100 by 100 of the list, so (20, 20) hits both and (200, 200)
    // hits the list alone.
    Node list = Box(root, "List", Vec2(0), Vec2(400)).CatchRays();
    Node row = Box(list, "Row", Vec2(0), Vec2(100)).CatchRays();
};

TEST_F(EventsTest, ASmallWobbleClicksButADragOfTheListTakesThePressOver) {
    list.Add<Draggable>(calls);
    row.Add<Pressable>(calls);
    // A move of 8 is too short to become a drag, so the row keeps its press and clicks. The move
    // of 40 below passes to the list, and the row gets its up without a click.
    Drag(Vec2(20), {0, 8});
    EXPECT_THAT(Take(), ElementsAre("Row down", "Row up", "Row click"));
    Drag(Vec2(20), {0, 40});
    EXPECT_THAT(Take(), ElementsAre("Row down", "List begin", "Row up", "List end"));
}

TEST_F(EventsTest, NoClickAfterSlidingOffOrACancelledTouch) {
    row.Add<Pressable>(calls);
    // The pointer ends at (220, 20), beyond the row's edge at 100, so the release reaches the row
    // as an up and nothing more.
    Drag(Vec2(20), {200, 0});
    Touch(TouchPhase::Began, Vec2(20));
    Touch(TouchPhase::Canceled, Vec2(20));
    EXPECT_THAT(Take(), ElementsAre("Row down", "Row up", "Row down", "Row up"));
}

TEST_F(EventsTest, TwoFingersPressIndependently) {
    row.Add<Pressable>(calls);
    Box(list, "Other", {200, 0}, Vec2(100)).CatchRays().Add<Pressable>(calls);
    Touch(TouchPhase::Began, Vec2(20), 1);
    Touch(TouchPhase::Began, {220, 20}, 2);
    Touch(TouchPhase::Ended, Vec2(20), 1);
    Touch(TouchPhase::Ended, {220, 20}, 2);
    EXPECT_THAT(Take(),
                ElementsAre("Row down", "Other down", "Row up", "Row click", "Other up", "Other click"));
}

TEST_F(EventsTest, HoverFollowsTheChainAndALiftedFingerExits) {
    list.Add<Hoverable>(calls);
    row.Add<Hoverable>(calls);
    // The row and its parent are both entered, the inner one first. Moving to (200, 200) leaves
    // the row but stays in the list, so the list hears nothing new.
    Touch(TouchPhase::Began, Vec2(20));
    Touch(TouchPhase::Moved, Vec2(200));
    EXPECT_THAT(Take(), ElementsAre("Row enter", "List enter", "Row exit"));
    // A lifted finger has no position left to hover at, unlike a mouse, so the list is left as
    // well.
    Touch(TouchPhase::Ended, Vec2(200));
    EXPECT_THAT(Take(), ElementsAre("List exit"));
}

TEST_F(EventsTest, AHandlerMayDestroyItsObjectOrFail) {
    Button& button = row.Add<Button>();
    button.clicked.Subscribe([] { throw std::runtime_error("broken"); }).Detach();
    // This must run although the subscriber before it threw. It destroys the button in the middle
    // of its own click, so the second tap finds nothing to click and the log keeps one error.
    button.clicked.Subscribe([&] { list.GetObject().Destroy(); }).Detach();
    Tap(Vec2(20));
    Tap(Vec2(20));
    EXPECT_EQ(log.TakeErrors().size(), 1);
    EXPECT_EQ(runtime->events.Selected(), nullptr);
}

TEST_F(EventsTest, RaysFollowLayersClipsAndGroups) {
    // The cover is a later sibling of the list, so it lies in front of the list and of all in it.
    const Node cover = Box(root, "Cover", Vec2(0), Vec2(400)).CatchRays();
    EXPECT_THAT(NamesAt(Vec2(20)), ElementsAre("Cover", "Row", "List"));

    Canvas& lift = row.Add<Canvas>(5);
    EXPECT_THAT(NamesAt(Vec2(20)), ElementsAre("Row", "Cover", "List"));
    // Each flag takes one object out of the cast, the row by its own canvas and the cover by its
    // group, which leaves the list.
    lift.receivesRays = false;
    cover.Add<CanvasGroup>().blocksRays = false;
    EXPECT_THAT(NamesAt(Vec2(20)), ElementsAre("List"));

    // The canvas still refuses rays, so it has to go before the row can be hit again.
    lift.Destroy();
    // The row now spans 380 to 480 and sticks out of the list, which ends at 400. At 420 only the
    // row is hit, until the clip of the list cuts it there.
    row.Position({380, 0});
    EXPECT_THAT(NamesAt({420, 20}), ElementsAre("Row"));
    list.Clip();
    EXPECT_THAT(NamesAt({420, 20}), IsEmpty());
}

// Lets rays through while it is closed.
struct Gate : Widget, IRayFilter {
    bool AcceptsRay(Vec2) const override { return open; }
    void SetOpen(bool value) {
        open = value;
        // A plain field changes unnoticed; without this call the remembered front hit would still
        // be given after the gate has closed or opened.
        NoteRaysChanged();
    }
    bool open = true;
};

// The front hit is answered again without a walk, so each change that rays see must reach the next cast.
TEST_F(EventsTest, TheFrontHitFollowsEveryChangeThatRaysSee) {
    const Node cover = Box(root, "Cover", Vec2(0), Vec2(400)).CatchRays();
    const auto front = [] {
        const Object* hit = Raycast(Vec2(20));
        return hit ? hit->name : "";
    };
    EXPECT_EQ(front(), "Cover");
    Graphic& coverGraphic = *cover.GetObject().Get<Graphic>();
    coverGraphic.rayTarget = false;
    EXPECT_EQ(front(), "Row");
    coverGraphic.rayTarget = true;
    // The target shrinks from 0 to 400 down to 30 to 370, which leaves (20, 20) outside.
    coverGraphic.rayPadding = Edges::All(30);
    EXPECT_EQ(front(), "Row") << "the padding shrinks the target past the point";
    coverGraphic.rayPadding = Edges{};

    const std::uint64_t changes = CanvasSystem::Inst()->RayChanges();
    coverGraphic.SetColor(Color::BLACK);
    EXPECT_EQ(CanvasSystem::Inst()->RayChanges(), changes) << "rays never look at a colour";
    EXPECT_EQ(front(), "Cover");

    Gate& gate = cover.Add<Gate>();
    gate.SetOpen(false);
    EXPECT_EQ(front(), "Row") << "the filter turns the front away, and the ray meets the next";
    gate.SetOpen(true);
    // The cover now starts at 100: it uncovers the row at (20, 20) and is still in front at (120,
    // 20).
    cover.Position({100, 0});
    EXPECT_EQ(front(), "Row");
    EXPECT_EQ(Raycast({120, 20}), &cover.GetObject());
    cover.GetObject().SetActive(false);
    EXPECT_EQ(Raycast({120, 20}), &list.GetObject()) << "beside the row";
}

TEST_F(EventsTest, APressElsewhereClearsTheSelectionUnlessItRetainsTheFocus) {
    row.Add<Selectable>();
    Box(list, "Key", {200, 0}, Vec2(100)).CatchRays().With<Key>().Add<Button>();
    Tap(Vec2(20));
    // The key is a button and could be selected itself, but its marker leaves the selection with
    // the row.
    Tap(Vec2(220, 20));
    EXPECT_EQ(runtime->events.Selected(), &row.GetObject());
    Tap(Vec2(300));
    EXPECT_EQ(runtime->events.Selected(), nullptr);
}

TEST_F(EventsTest, AControlChosenByAFingerDoesNotLookSelected) {
    Button& button = row.Add<Button>();
    button.SetTargetGraphic(row.GetObject().Get<Graphic>());
    button.SetColors({.selected = Color(1, 0, 0, 1)});
    // Makes the choice, moves the pointer off the row so that hovering does not colour it, and
    // waits for the tint to fade in. The check of the selection shows that a normal tint does not
    // come from the row being unselected.
    const auto tintAfter = [&](const std::function<void()>& choose) {
        choose();
        PointerMove(Vec2(300));
        Wait(0.2f);
        EXPECT_EQ(runtime->events.Selected(), &row.GetObject());
        return button.TargetGraphic()->Tint();
    };
    // Sends touch phases, so the choice counts as made by a finger, unlike the one made by Tap.
    const auto tap = [&] {
        Touch(TouchPhase::Began, Vec2(20));
        Touch(TouchPhase::Ended, Vec2(20));
    };
    EXPECT_EQ(tintAfter(tap), button.Colors().normal);
    EXPECT_EQ(tintAfter([&] { Tap(Vec2(20)); }), button.Colors().selected);
    EXPECT_EQ(tintAfter(tap), button.Colors().normal);
    EXPECT_EQ(tintAfter([&] {
                  // The row is still selected from the step before, so the selection is cleared to
                  // make this a fresh choice by code.
                  runtime->events.SetSelected(nullptr);
                  button.Select();
              }),
              button.Colors().selected);
}

TEST_F(EventsTest, AGroupLocksAndGreysTheControlsBelowIt) {
    Toggle& toggle = row.Add<Toggle>();
    toggle.SetTargetGraphic(row.GetObject().Get<Graphic>());
    Tap(Vec2(20));
    list.Add<CanvasGroup>().SetInteractable(false);
    // The group sits on the list and governs the row below it, so this tap is ignored and the
    // toggle stays on from the first one.
    Tap(Vec2(20));
    Wait(0.2f);
    EXPECT_TRUE(toggle.IsOn());
    // Comparing in 8-bit colours ignores the tiny remainders of a fade.
    EXPECT_EQ(toggle.TargetGraphic()->Tint().ToColor32(), toggle.Colors().disabled.ToColor32());
}

TEST_F(EventsTest, ASliderJumpsToAPressSnapsAndStaysInRange) {
    const Node handle = list.Child("Handle").Size(Vec2(40));
    Slider& slider = list.Add<Slider>(nullptr, &handle.GetRect());
    slider.SetRange(50, 150, 5);
    // The middle of the list is 200 and stands for 100, the middle of the range. 207 is less than
    // half a step away, so the value snaps back to 100.
    Tap(Vec2(207, 200));
    EXPECT_EQ(slider.Value(), 100);
    // Grabbed off centre, the handle does not jump.
    Drag(Vec2(215, 200), {40, 0});
    // The press was 15 right of the handle's centre, and that distance is kept: the centre ends
    // near 240, which snaps to 110. A jump to the pointer at 255 would have given 115.
    EXPECT_EQ(slider.Value(), 110);
    Drag(handle.GetObject(), {600, 0});
    EXPECT_EQ(slider.Value(), 150);
}

} // namespace
} // namespace qeld::engine
