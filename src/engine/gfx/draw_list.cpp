/*
 * Flattens draws into commands, each owning a run of one shared instance array; the three ways to
 * draw all end in Record. Commands refer to instances and property blocks by index, because both
 * vectors may move their contents as they grow.
 */
#include "engine/gfx/draw_list.h"

namespace qeld::engine {
namespace {

// A missing mesh or an index outside its sub-meshes gives a default range instead of a read out of
// bounds.
IndexRange SubMeshRange(const MeshPtr& mesh, int subMesh) {
    if (!mesh || subMesh < 0 || static_cast<size_t>(subMesh) >= mesh->subMeshes.size())
        return {};
    return mesh->subMeshes[subMesh];
}

} // namespace

void DrawList::Draw(const MeshPtr& mesh, const RenderParams& params, const Mat4& transform, int subMesh) {
    Record(mesh, params, SubMeshRange(mesh, subMesh), {&transform, 1}, {});
}

void DrawList::DrawRange(const MeshPtr& mesh, const RenderParams& params, IndexRange indices) {
    const Mat4 identity(1);
    Record(mesh, params, indices, {&identity, 1}, {});
}

void DrawList::DrawInstanced(const MeshPtr& mesh, const RenderParams& params,
                             std::span<const Mat4> transforms, int subMesh, std::span<const Color> colors) {
    Record(mesh, params, SubMeshRange(mesh, subMesh), transforms, colors);
}

void DrawList::Clear() {
    commands.clear();
    instances.clear();
    // Only blocks handed out since the last Clear need clearing. They stay in the pool for the
    // next recording.
    for (size_t i = 0; i < blocksInUse; ++i)
        blockPool[i].Clear();
    blocksInUse = 0;
}

std::span<const Instance> DrawList::InstancesOf(const DrawCommand& command) const {
    return Instances().subspan(command.firstInstance, command.instanceCount);
}

const PropertyBlock* DrawList::PropertiesOf(const DrawCommand& command) const {
    // The pointer holds only until the pool grows, so ask for it once recording is done.
    return command.propertiesIndex ? &blockPool[*command.propertiesIndex] : nullptr;
}

size_t DrawList::TriangleCount() const {
    size_t triangles = 0;
    for (const DrawCommand& command : commands)
        triangles += command.indices.count / 3 * command.instanceCount;
    return triangles;
}

void DrawList::Record(const MeshPtr& mesh, const RenderParams& params, IndexRange indices,
                      std::span<const Mat4> transforms, std::span<const Color> colors) {
    // DrawExecutor dereferences the mesh and the material unchecked and relies on this test.
    if (!mesh || !params.material || indices.count == 0 || transforms.empty())
        return;
    // firstInstance is read before the instances are appended: with 5 in the list, a draw of 3
    // gets 5 to 7 and the next starts at 8.
    DrawCommand& command = commands.emplace_back(DrawCommand{.mesh = mesh,
                                                             .indices = indices,
                                                             .params = params,
                                                             .firstInstance = instances.size(),
                                                             .instanceCount = transforms.size()});
    // The caller's block may change or go after this call, so the command must not keep its
    // address.
    command.params.properties = nullptr;
    if (params.properties)
        command.propertiesIndex = CopyProperties(*params.properties);

    // Transforms beyond the last colour are white.
    for (size_t i = 0; i < transforms.size(); ++i)
        instances.push_back({transforms[i], i < colors.size() ? colors[i] : Color{1, 1, 1, 1}});
}

size_t DrawList::CopyProperties(const PropertyBlock& properties) {
    if (blocksInUse == blockPool.size())
        blockPool.emplace_back();
    blockPool[blocksInUse] = properties;
    return blocksInUse++;
}

} // namespace qeld::engine
