#pragma once
// MeshRenderer: draws a mesh with a material at its object's placement. Templates name a
// built-in mesh ("Quad", "Cube", "Plane"); code may set any mesh instead.
//   {"type": "MeshRenderer", "mesh": "Cube", "material": "Materials/Red"}

#include <memory>
#include <string>

#include "engine/Mesh.h"
#include "engine/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    std::string mesh = "Cube";               // a built-in mesh's name
    std::shared_ptr<const Mesh> customMesh;  // drawn instead of the built-in one when set

    // The mesh that is drawn (nullptr when the name is unknown and no custom mesh is set).
    std::shared_ptr<const Mesh> DrawnMesh() const;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
