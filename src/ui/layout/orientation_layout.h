#pragma once

#include "engine/base/ref.h"
#include "engine/canvas/layout/linear_layout.h"
#include "ui/scale/ui_scale.h"

#include <optional>

// Layout that differs with the way the device is held.
namespace qeld {

class OrientationLayoutElement : public engine::LayoutElement {
public:
    struct Values {
        engine::LayoutSizes width;
        engine::LayoutSizes height;
        bool ignoreLayout = false;
        int priority = 1;
    };

    OrientationLayoutElement(const Values& portrait, const Values& landscape)
        : portrait(portrait), landscape(landscape) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Values portrait;
    Values landscape;
    engine::Subscription turned;
};

class OrientationHorizontalLayoutGroup : public engine::HorizontalLayoutGroup {
public:
    // The style's padding is the one for portrait.
    OrientationHorizontalLayoutGroup(const engine::LinearLayoutStyle& style,
                                     const engine::Edges& paddingLandscape)
        : HorizontalLayoutGroup(style), paddingPortrait(style.padding), paddingLandscape(paddingLandscape) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Edges paddingPortrait;
    engine::Edges paddingLandscape;
    engine::Subscription turned;
};

// Keeps exactly the subtree for the screen's shape active. Any may be missing; without one for a square
// screen, that counts as portrait or landscape.
class OrientationLayoutSwitch : public engine::Component {
public:
    void Configure(engine::Object* portraitTree, engine::Object* landscapeTree,
                   engine::Object* squareTree = nullptr);

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::Object> portrait;
    engine::Ref<engine::Object> landscape;
    engine::Ref<engine::Object> square;
    std::optional<EShape> applied;
};

} // namespace qeld
