/*
 * Builds four simple meshes and shares them as read-only objects. The quads and the cube are put
 * together from AddFace, which hands four corners to Mesh::AddQuad, while the plane writes its
 * grid of vertices and indices directly. Each static accessor builds its mesh at the first call
 * and returns the same one afterwards; BuiltIn picks an accessor by name.
 */
#include "engine/Mesh.h"

namespace engine {

namespace {

MeshVertex Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    MeshVertex v;
    v.position = position;
    v.normal = normal;
    v.uv = uv;
    return v;
}

// A face of `size` around `centre` with outward normal `normal` and `up` along its v axis;
// right = normal x up keeps the corners counter-clockwise as seen from the front.
void AddFace(Mesh& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 up, glm::vec2 size) {
    // `normal` and `up` must be perpendicular unit vectors, or the face gets the wrong size. For
    // normal (0, 0, -1), up (0, 1, 0) and width 1 this is (0.5, 0, 0), so the first corner lies at
    // (-0.5, -0.5, 0) from the centre.
    const glm::vec3 right = glm::cross(normal, up) * (size.x * 0.5f);
    const glm::vec3 upHalf = up * (size.y * 0.5f);
    mesh.AddQuad(Vertex(centre - right - upHalf, normal, {0, 0}), Vertex(centre + right - upHalf, normal, {1, 0}),
                 Vertex(centre + right + upHalf, normal, {1, 1}), Vertex(centre - right + upHalf, normal, {0, 1}));
}

std::shared_ptr<const Mesh> MakeQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    AddFace(*mesh, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 1});
    return mesh;
}

std::shared_ptr<const Mesh> MakeSideQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "SideQuad";
    // Here right comes out along -z, so u grows toward -z.
    AddFace(*mesh, {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {1, 1});
    return mesh;
}

std::shared_ptr<const Mesh> MakeCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    // Pairs of normal and up. Each face gets its own four vertices, 24 in all, because corners
    // shared between faces would need several normals at once.
    const glm::vec3 faces[6][2] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                                   {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
    // Half a unit along the normal puts the faces at -0.5 and 0.5, a cube of side 1 around the
    // origin.
    for (const auto& face : faces) AddFace(*mesh, face[0] * 0.5f, face[0], face[1], {1, 1});
    return mesh;
}

std::shared_ptr<const Mesh> MakePlane() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane";
    // 10 cells need 11 vertices a side: 121 vertices and 600 indices.
    constexpr int kCells = 10;
    constexpr float kSize = 10.0f;
    const glm::vec3 normal{0, 1, 0};
    for (int row = 0; row <= kCells; ++row)
        for (int col = 0; col <= kCells; ++col) {
            // Row 0, column 10 gives u = 1 and v = 0, which lands at x = 5, z = -5.
            const float u = static_cast<float>(col) / kCells, v = static_cast<float>(row) / kCells;
            mesh->vertices.push_back(Vertex({(u - 0.5f) * kSize, 0.0f, (v - 0.5f) * kSize}, normal, {u, v}));
        }
    for (int row = 0; row < kCells; ++row)
        for (int col = 0; col < kCells; ++col) {
            // A row holds kCells + 1 vertices, so row 1, column 2 is vertex 13.
            const auto at = [](int r, int c) { return static_cast<std::uint32_t>(r * (kCells + 1) + c); };
            // Seen from above (+y) with +z up the page, +x runs to the right: counter-clockwise.
            const std::uint32_t a = at(row, col), b = at(row, col + 1), c = at(row + 1, col + 1), d = at(row + 1, col);
            mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
        }
    return mesh;
}

}  // namespace

void Mesh::AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d) {
    // Taken before the insert, so the indices point at the new corners: a second quad gets 4, 5, 6
    // and 4, 6, 7.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    ++m_revision;
}

std::shared_ptr<const Mesh> Mesh::Quad() {
    // A local static is initialized once, even when several threads make the first call together.
    static const std::shared_ptr<const Mesh> mesh = MakeQuad();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Cube() {
    static const std::shared_ptr<const Mesh> mesh = MakeCube();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Plane() {
    static const std::shared_ptr<const Mesh> mesh = MakePlane();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::SideQuad() {
    static const std::shared_ptr<const Mesh> mesh = MakeSideQuad();
    return mesh;
}

// Names must match exactly, including case; any other gives null.
std::shared_ptr<const Mesh> Mesh::BuiltIn(std::string_view name) {
    if (name == "Quad") return Quad();
    if (name == "SideQuad") return SideQuad();
    if (name == "Cube") return Cube();
    if (name == "Plane") return Plane();
    return nullptr;
}

}  // namespace engine
