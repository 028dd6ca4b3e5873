#pragma once

#include "core/design_constants.h"
#include "engine/gfx/renderer.h"

namespace qeld {

// The translucent disc over a spinning propeller. Drones draw theirs in bulk with the static functions;
// as a component it blurs the one propeller that a MeshRenderer added to the same object before it shows.
class PropellerBlur : public engine::Renderer {
public:
    using Design = DesignConstants::FarmRendererDesignConstants;

    static const engine::MeshPtr& Quad();

    // Turns a propeller over, so that it spins the other way.
    static engine::Mat4 MirrorRotation();

    // None while the blur is off.
    static engine::MaterialPtr ActiveMaterial(const Design& design);

    // The quad's place in a propeller's space, `time` seconds into the game.
    static engine::Mat4 QuadLocal(const Design& design, bool mirrored, double time);

    void Submit(engine::DrawList& draws) override;
    engine::Bounds WorldBounds() const override;

protected:
    void OnCreated() override;

private:
    engine::Mat4 QuadToWorld() const;

    engine::Ref<engine::MeshRenderer> propellerRenderer;
};

} // namespace qeld
