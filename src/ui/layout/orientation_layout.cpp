/*
 * Switches layout values, padding or whole subtrees with the way the screen is turned. The element
 * and the group apply their values when enabled and stay subscribed until disabled, so a turn
 * missed in between is caught up by the next enable. OrientationLayoutSwitch instead polls the
 * screen's shape in Update and acts when it changes.
 */
#include "ui/layout/orientation_layout.h"

#include "engine/device/device.h"
#include "platform/platform_manager.h"

namespace qeld {
namespace {

using namespace engine;

// Applies at once, and as landscape where there is no handler.
Subscription FollowOrientation(const std::function<void(bool landscape)>& apply) {
    PlatformHandler* handler = PlatformManager::Handler();
    apply(!handler || handler->IsLandscape());
    return handler ? handler->OnOrientationChanged.Subscribe(apply) : Subscription();
}

} // namespace

void OrientationLayoutElement::OnEnable() {
    LayoutElement::OnEnable();
    turned = FollowOrientation([this](bool isLandscape) {
        const Values& values = isLandscape ? landscape : portrait;
        SetSizes(X, values.width);
        SetSizes(Y, values.height);
        SetIgnoreLayout(values.ignoreLayout);
        SetLayoutPriority(values.priority);
    });
}

void OrientationLayoutElement::OnDisable() {
    // Ends the subscription before the base class shuts down, the reverse of the order in
    // OnEnable.
    turned.Reset();
    LayoutElement::OnDisable();
}

void OrientationHorizontalLayoutGroup::OnEnable() {
    HorizontalLayoutGroup::OnEnable();
    turned = FollowOrientation(
        [this](bool landscape) { SetPadding(landscape ? paddingLandscape : paddingPortrait); });
}

void OrientationHorizontalLayoutGroup::OnDisable() {
    turned.Reset();
    HorizontalLayoutGroup::OnDisable();
}

void OrientationLayoutSwitch::Configure(Object* portraitTree, Object* landscapeTree, Object* squareTree) {
    portrait = portraitTree;
    landscape = landscapeTree;
    square = squareTree;
    // Forgets the applied shape, so that the new trees are set at once.
    OnEnable();
}

void OrientationLayoutSwitch::OnEnable() {
    applied.reset();
    Update();
}

void OrientationLayoutSwitch::Update() {
    EShape shape = ShapeOf(Device::Inst()->ScreenSize());
    // Resolved before the comparison below, so that applied holds the shape really shown.
    if (shape == EShape::Square && !square)
        shape = Device::Inst()->IsLandscape() ? EShape::Landscape : EShape::Portrait;
    // An empty applied differs from every shape, so the first run gets through.
    if (std::exchange(applied, shape) == shape)
        return;
    const auto show = [shape](Object* tree, EShape own) {
        if (tree)
            tree->SetActive(own == shape);
    };
    show(portrait, EShape::Portrait);
    show(landscape, EShape::Landscape);
    show(square, EShape::Square);
}

} // namespace qeld
