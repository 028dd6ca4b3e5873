/*
 * Checks how a canvas gathers its graphics into shared meshes and updates them from frame to
 * frame. The canvas system's draw list is unrolled into plain triangles and compared with a batch
 * built from nothing, so that a shortcut in the updating shows as a difference. Another test
 * counts the vertices written, to prove that the shortcuts are taken at all. Both use the same
 * board of clipped rows with a popup in a layer above it.
 */
#include "canvas_test.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/canvas_batch.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/rect_clip.h"

#include <cstring>
#include <random>

namespace qeld::engine {
namespace {

constexpr int ROWS = 12;

// One draw as the GPU gets it: its material and the vertices of its triangles, corner by corner.
struct DrawnTriangles {
    const Material* material = nullptr;
    std::vector<ScreenVertex> corners;

    // Materials are compared by address and corners byte for byte, so the slightest difference in
    // position or colour counts.
    bool operator==(const DrawnTriangles& other) const {
        return material == other.material && corners.size() == other.corners.size() &&
               std::memcmp(corners.data(), other.corners.data(), corners.size() * sizeof(ScreenVertex)) == 0;
    }
};

// Keeps the message of a failed comparison short; it would otherwise spell out the contents.
void PrintTo(const DrawnTriangles& drawn, std::ostream* out) {
    *out << drawn.corners.size() << " corners";
}

// Follows the indices to the vertices themselves, so two meshes that store the same triangles at
// different places compare equal.
DrawnTriangles Unindexed(const Mesh& mesh, IndexRange range, const Material* material) {
    DrawnTriangles drawn{.material = material};
    for (std::uint32_t i = range.first; i < range.first + range.count; ++i)
        drawn.corners.push_back(mesh.Vertices<ScreenVertex>()[mesh.Indices()[i]]);
    return drawn;
}

// Everything that a root canvas of this test was drawn with in the last frame.
std::vector<DrawnTriangles> Drawn(const DrawList& list) {
    std::vector<DrawnTriangles> drawn;
    for (const DrawCommand& command : list.Commands())
        drawn.push_back(Unindexed(*command.mesh, command.indices, command.params.material.get()));
    return drawn;
}

// What a batch built from nothing draws, in the order that the canvas system draws its layers.
std::vector<DrawnTriangles> DrawnAnew(const Canvas& canvas, const Material* standard) {
    CanvasBatch batch;
    batch.Build(canvas);
    std::vector<const CanvasLayer*> layers;
    for (const CanvasLayer& layer : batch.Layers())
        layers.push_back(&layer);
    // Stable, because layers of equal sorting order must stay in the order in which the batch made
    // them.
    std::ranges::stable_sort(layers, {}, [](const CanvasLayer* layer) { return layer->key.sortingOrder; });
    std::vector<DrawnTriangles> drawn;
    for (const CanvasLayer* layer : layers) {
        for (const CanvasDraw& draw : layer->draws) {
            // A draw without a material of its own uses the standard one, which the draw list
            // already has filled in.
            const Material* material = draw.material ? draw.material.get() : standard;
            drawn.push_back(Unindexed(*layer->mesh, draw.indices, material));
        }
    }
    return drawn;
}

class BatchTest : public CanvasTest {
protected:
    // Rows of panels, overhanging fills and labels, each row clipped, and a popup in a layer of its own.
    void MakeBoard() {
        const Node list = Box(root, "List", Vec2(40), {400, 600}).Column({.spacing = 4});
        for (int i = 0; i < ROWS; ++i)
            AddRow(list);
        popup = Box(root, "Popup", {300, 300}, {200, 100}).Lift(5);
        popup.Child("Back").Stretch().AddFill(Color{0.2f, 0.2f, 0.2f, 1});
        popup.Child("Text").Stretch().Add<Label>(u"a popup over the rest");
        Step(2);
    }

    void AddRow(Node list) {
        const Node row = list.Child("Row").Height(40).Clip();
        row.AddImage("Sprites/Panel");
        // Reaches from -10 to 50 in a row 40 high, so the clip has something to cut both below and
        // above.
        row.Child("Overhang").At(Anchor::LowerLeft, {-10, -10}, {60, 60}).AddFill(Color{0, 0.5f, 1, 1});
        row.Child("Text").Stretch().Add<Label>(u"row");
    }

    // Looks the row up by its present place in the list; after a reorder or a removal the same
    // number can mean another row.
    Node Row(int i) { return Scene().FindDescendant("List")->Child(i); }
    Label& TextOf(int i) { return *Row(i).GetObject().FindDescendant("Text")->Get<Label>(); }

    // A change of the kind that a frame of the game makes, chosen at random.
    void Change(std::mt19937& random) {
        // Gives 0 to count - 1, so the count must be at least 1.
        const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
        const int rows = Scene().FindDescendant("List")->ChildCount();
        const Node row = Row(pick(rows));
        switch (pick(10)) {
        // Up to 29 letters, and sometimes none, so a label can lose all its vertices and get them
        // back.
        case 0: TextOf(row.GetObject().SiblingIndex()).SetText(std::u16string(pick(30), u'w')); break;
        case 1:
            row.GetObject()
                .FindDescendant("Overhang")
                ->GetTransform()
                .SetLocalPosition(Vec3(pick(40) - 20, pick(40) - 20, 0));
            break;
        case 2: row.GetObject().Get<Image>()->SetColor(Color{1, pick(2) ? 1.0f : 0.5f, 1, 1}); break;
        case 3: row.GetObject().SetActive(!row.GetObject().IsActive()); break;
        case 4: popup.GetObject().SetActive(!popup.GetObject().IsActive()); break;
        // The first time, this gives the row a canvas of its own. It then has a sorting order of 0
        // to 2, or none.
        case 5:
            row.GetObject().GetOrAdd<Canvas>().SetSortingOrder(pick(2) ? std::optional(pick(3))
                                                                       : std::nullopt);
            break;
        case 6: row.GetObject().SetSiblingIndex(pick(rows)); break;
        case 7: row.GetObject().GetOrAdd<CanvasGroup>().SetAlpha(pick(2) ? 1.0f : 0.5f); break;
        case 8:
            // Its two parts trade places in the drawing order, and neither moves on the screen.
            popup.GetObject().Child(0).SetAsLastSibling();
            break;
        // A new row goes in at the end for the one destroyed, so the list does not run empty.
        default: row.GetObject().Destroy(); AddRow(Node(*Scene().FindDescendant("List")));
        }
    }

    const Canvas& RootCanvas() { return *root.GetObject().Get<Canvas>(); }
    // Taken from the first draw of the last frame, so a frame with at least one draw must have
    // come before.
    const Material* StandardMaterial() {
        return runtime->graphics.overlay.Commands().front().params.material.get();
    }

    // Stands for the root until MakeBoard puts the real popup here.
    Node popup = root;
};

TEST_F(BatchTest, EachLetterKeepsItsOwnColourUnderTheLabels) {
    Label& label = Box(root, "Text", Vec2(10), {300, 40})
                       .Add<Label>(u"<color=#FF0000>r</color>gb<color=#0000FF>b</color>");
    // Green at half strength: the letters without a tag take all of it, the tagged ones only the
    // alpha.
    label.SetColor(Color{0, 1, 0, 0.5f});
    Step();
    std::vector<Color32> colours;
    for (const DrawnTriangles& drawn : Drawn(runtime->graphics.overlay)) {
        for (const ScreenVertex& corner : drawn.corners)
            colours.push_back(corner.color);
    }
    // Two triangles for the rectangle of each letter.
    constexpr int CORNERS = 6;
    // The tags themselves draw nothing, which leaves r, g, b and b: 24 corners.
    ASSERT_EQ(colours.size(), 4 * CORNERS);
    // A tag gives a letter its colour, and the label fades it.
    const Color32 expected[] = {{255, 0, 0, 128}, {0, 255, 0, 128}, {0, 255, 0, 128}, {0, 0, 255, 128}};
    for (int letter = 0; letter < 4; ++letter) {
        for (int corner = 0; corner < CORNERS; ++corner)
            EXPECT_EQ(colours[letter * CORNERS + corner], expected[letter]) << "letter " << letter;
    }
}

TEST_F(BatchTest, AChangedCanvasDrawsAsOneBuiltAnew) {
    MakeBoard();
    // A fixed seed repeats the same changes on each run, so a step number in a failure can be
    // reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 150; ++step) {
        Change(random);
        Step();
        // Checked after each single change, so a failure names the step that brought it about.
        ASSERT_EQ(Drawn(runtime->graphics.overlay), DrawnAnew(RootCanvas(), StandardMaterial()))
            << "after change " << step;
        // Building anew took the graphics over, so the canvas starts again from its own build.
        root.GetRect().MarkAppearanceChanged();
        Step();
    }
}

TEST_F(BatchTest, AChangeRewritesItsOwnRunAndMovesOnlyThoseAfterIt) {
    MakeBoard();
    // A reference to the running totals, which go on growing with each step below.
    const CanvasStats& stats = runtime->canvases.stats;
    size_t seen = stats.verticesWritten;
    // Gives the vertices written since the last call and moves the mark forward, so it is to be
    // called once after each step.
    const auto written = [&] {
        const size_t previous = std::exchange(seen, stats.verticesWritten);
        return seen - previous;
    };
    const auto layerVersions = [&] {
        std::vector<std::uint64_t> versions;
        for (const DrawCommand& command : runtime->graphics.overlay.Commands())
            versions.push_back(command.mesh->Version());
        return versions;
    };
    // Taken once the board has settled. The front entry belongs to the layer of the list, the back
    // one to the popup.
    const std::vector<std::uint64_t> before = layerVersions();

    Row(3).GetObject().Get<Image>()->SetColor(Color{1, 0.5f, 0.5f, 1});
    Step();
    // A new colour leaves the number of vertices as it was, so nothing behind the image has to
    // move.
    EXPECT_EQ(written(), Row(3).GetObject().Get<Image>()->CurrentMesh().vertices.size());
    EXPECT_NE(layerVersions().front(), before.front());
    EXPECT_EQ(layerVersions().back(), before.back()) << "the popup's layer did not change";

    // The label grows by a letter, but it is the last graphic in its layer, so it alone is
    // written.
    TextOf(ROWS - 1).SetText(u"rows");
    Step();
    EXPECT_EQ(written(), TextOf(ROWS - 1).CurrentMesh().vertices.size());

    // The same growth one row earlier pushes back all that follows in the layer: the panel, the
    // overhang and the label of the last row.
    TextOf(ROWS - 2).SetText(u"rows");
    Step();
    const size_t last =
        Row(ROWS - 1).GetObject().Get<Image>()->CurrentMesh().vertices.size() +
        Row(ROWS - 1).GetObject().FindDescendant("Overhang")->Get<Image>()->CurrentMesh().vertices.size() +
        TextOf(ROWS - 1).CurrentMesh().vertices.size();
    EXPECT_EQ(written(), TextOf(ROWS - 2).CurrentMesh().vertices.size() + last);

    Step();
    // A frame without a change writes no vertices.
    EXPECT_EQ(written(), 0);
}

} // namespace
} // namespace qeld::engine
