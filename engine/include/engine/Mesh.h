#pragma once
// Mesh: triangles for mesh renderers. Vertices carry a position, a normal, a texture
// coordinate (v up) and a colour; indices list triangles, three a triangle, counter-clockwise
// as seen from the side the normal points to. Built-in meshes are shared and must not be edited.
//   Quad:  1 x 1 in the xy plane around the origin, facing -z (towards a camera behind it)
//   SideQuad: 1 x 1 in the yz plane around the origin, facing -x, u running along -z (a
//          picture whose thickness axis is x: scaling x leaves it unchanged)
//   Cube:  1 x 1 x 1 around the origin, each face with the full 0..1 texture
//   Plane: 10 x 10 in the xz plane around the origin, facing +y, 10 x 10 cells

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec2 uv{0.0f};
    Color color{1.0f};
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Call after editing vertices or indices: the renderer re-uploads on a new revision.
    void MarkChanged() { ++m_revision; }
    std::uint64_t Revision() const { return m_revision; }

    // Appends a quad from four corners given counter-clockwise as seen from the front.
    void AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d);

    static std::shared_ptr<const Mesh> Quad();
    static std::shared_ptr<const Mesh> Cube();
    static std::shared_ptr<const Mesh> Plane();
    static std::shared_ptr<const Mesh> SideQuad();
    // "Quad", "SideQuad", "Cube" or "Plane"; nullptr for any other name.
    static std::shared_ptr<const Mesh> BuiltIn(std::string_view name);

private:
    std::uint64_t m_revision = 1;
};

}  // namespace engine
