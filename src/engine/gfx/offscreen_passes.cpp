/*
 * Records passes as a list of steps and keeps beside it what a step only refers to: property
 * blocks and mesh draws, both by index. Whoever runs the list reads the steps in order and then
 * calls Ran, which empties it and moves `run` up to `recorded`, so that marks handed out earlier
 * count as run.
 */
#include "engine/gfx/offscreen_passes.h"

namespace qeld::engine {

void OffscreenPasses::Clear(const TexturePtr& target, const Color& color, bool depth) {
    Add({.kind = Kind::Clear, .target = target, .color = color, .clearDepth = depth && target->HasDepth()});
}

void OffscreenPasses::DrawQuads(const TexturePtr& target, const MaterialPtr& material,
                                const PropertyBlock& properties, size_t instances) {
    if (instances == 0 || !material)
        return;
    Add({.kind = Kind::Quads,
         .target = target,
         .material = material,
         .properties = KeepProperties(properties),
         .count = instances});
}

void OffscreenPasses::DrawMesh(const TexturePtr& target, const MeshPtr& mesh, int subMesh,
                               const MaterialPtr& material, const PropertyBlock& properties,
                               const Mat4& transform) {
    // The draw list may turn a draw down, which shows in its number of commands not growing; no
    // step is recorded then. Otherwise the old size is the index of the new command: with 2
    // commands before, the step refers to command 2.
    const size_t before = meshes.Commands().size();
    meshes.Draw(mesh, {.material = material, .properties = &properties}, transform, subMesh);
    if (meshes.Commands().size() == before)
        return;
    Add({.kind = Kind::Mesh, .target = target, .material = material, .count = before});
}

void OffscreenPasses::GenerateMips(const TexturePtr& target) {
    Add({.kind = Kind::Mips, .target = target});
}

void OffscreenPasses::Send(const TexturePtr& texture) {
    Add({.kind = Kind::Send, .target = texture});
}

void OffscreenPasses::Ran() {
    steps.clear();
    meshes.Clear();
    // The blocks keep their storage, so that recording the same passes again allocates nothing.
    blocksInUse = 0;
    run = recorded;
}

// Hands out an index rather than a pointer, since `blocks` may move its elements when it grows.
size_t OffscreenPasses::KeepProperties(const PropertyBlock& properties) {
    if (blocksInUse == blocks.size())
        blocks.emplace_back();
    blocks[blocksInUse] = properties;
    return blocksInUse++;
}

void OffscreenPasses::Add(Step step) {
    // A step without a target is dropped and does not raise the number that Mark gives.
    if (!step.target)
        return;
    steps.push_back(std::move(step));
    ++recorded;
}

} // namespace qeld::engine
