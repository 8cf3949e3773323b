/*
 * Picks the mesh to draw, customMesh before the built-in one, and logs an unknown built-in name
 * when fields are read.
 */
#include "engine/MeshRenderer.h"

#include "engine/Fields.h"

namespace engine {

std::shared_ptr<const Mesh> MeshRenderer::DrawnMesh() const { return customMesh ? customMesh : Mesh::BuiltIn(mesh); }

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("mesh", mesh);
    if (v.IsReading() && !Mesh::BuiltIn(mesh)) Log::Error("MeshRenderer: no built-in mesh named '", mesh, "'");
}

}  // namespace engine
