/*
 * Places a titled frame in the safe area and tells the subclass when to rearrange its content.
 * PlaceFrameAgain turns the current room into margins and settles `wide`; LayOut then calls the
 * subclass. KeepPlaced checks while the view is open whether the room, the wide layout or the
 * height of fitted content has changed.
 */
#include "ui/panels/full_screen_panel.h"

#include "engine/canvas/layout/layout.h"
#include "ui/layout/layout_elements.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;

constexpr float MAX_HEIGHT_PER_WIDTH = 1.5f;

} // namespace

void FullScreenPanel::OnCreated() {
    StackedView::OnCreated();
    const Node column =
        Node(Frame()).Column({.spacing = style::GAP, .padding = Edges::All(style::GAP), .expandWidth = true});
    AddCard(column);

    const Node header = column.Child("Header").Row({.spacing = style::GAP, .alignment = Anchor::MiddleLeft});
    ColoredButton& back = AddIconButton(header.Child("Back"), Icon::Back, {}, style::MENU_BUTTON);
    backClicked = back.OnClick().Subscribe([this] { OnBack(); });
    title = &AddLabel(header.Child("Title").Flexible(X), titleKey, style::TITLE, PortColor::Title);
    OneLineLabel::Apply(Title());
}

void FullScreenPanel::ApplyTheme(const ColorTheme& theme) {
    Backdrop().SetColor(PortPalette::Get(theme, PortColor::MenuBackdrop));
}

// Places the frame first when the room differs from the one last used, or when it was never
// placed, so the answer fits the present size.
bool FullScreenPanel::Wide() {
    if (placedFor != CurrentRoom())
        PlaceFrameAgain();
    return wide;
}

bool FullScreenPanel::SetBottomCover(float screenY) {
    if (Approximately(screenY, bottomCover))
        return false;
    bottomCover = screenY;
    PlaceFrameAgain();
    return true;
}

float FullScreenPanel::ContentHeight() const {
    return PreferredHeight(Frame());
}

FullScreenPanel::Room FullScreenPanel::CurrentRoom() const {
    const EShape shape = Shape();
    return {shape, SafeRect().Size(), std::min(MaxWidth(shape), UIScale::PanelMaxWidth())};
}

void FullScreenPanel::PlaceFrameAgain() {
    const Room room = placedFor.emplace(CurrentRoom());
    Edges margins = metrics.Margins(room.shape);
    if (bottomCover > 0) {
        // Only the part of the cover that reaches into the safe area counts. A cover that ends
        // below it gives a negative value, and AboveCover still keeps at least the plain bottom
        // margin.
        const float cover = SafeRect().ToLocal({0, bottomCover}).y - SafeRect().LocalRect().min.y;
        margins = AboveCover(margins, cover, room.size.y);
    }

    const float available = room.size.x - margins.Total().x;
    const float inner = std::min(available, room.maxWidth);
    // Judged by the room and not by the final width, because ContentWidth needs the answer and may
    // narrow the frame afterwards.
    wide = WideFrom() > 0 && inner >= WideFrom();
    const float width = std::min(inner, ContentWidth(wide));
    margins = LimitWidth(margins, room.size.x, width);

    float height = HeightLimit(width, available > inner);
    if (metrics.fitsContent) {
        // The height of the content can depend on its width, so the frame gets its final width and
        // a layout pass before it is measured.
        Node(Frame()).Stretch(margins);
        RebuildLayoutNow(Frame());
        placedForContent = ContentHeight();
        height = std::min(height, placedForContent);
    }
    Node(Frame()).Stretch(LimitHeight(margins, room.size.y, height));
}

// Off a phone, a frame 600 wide may be at most 900 high. `widthCapped` means that the maximum
// width cut the room; a narrower ContentWidth does not count.
float FullScreenPanel::HeightLimit(float frameWidth, bool widthCapped) const {
    const float limit = UIScale::IsPhone() ? UNLIMITED : MAX_HEIGHT_PER_WIDTH * frameWidth;
    return widthCapped && metrics.maxHeight > 0 ? std::min(limit, metrics.maxHeight) : limit;
}

void FullScreenPanel::Arrange() {
    PlaceFrameAgain();
    LayOut();
}

void FullScreenPanel::KeepPlaced() {
    if (metrics.fitsContent && !Approximately(ContentHeight(), placedForContent))
        PlaceFrameAgain();
    // Asking Wide also catches a changed safe area, as it places the frame again for a new room.
    if (Wide() != laidOutWide)
        LayOut();
}

void FullScreenPanel::LayOut() {
    laidOutWide = wide;
    OnLayoutChanged();
    // OnLayoutChanged may have altered the height of the content, so the earlier placing no longer
    // holds.
    if (metrics.fitsContent)
        PlaceFrameAgain();
}

} // namespace qeld
