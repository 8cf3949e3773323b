/*
 * Gives a renderer its own copy of a shared material on demand, and decides from shader name and
 * alpha whether a material counts as transparent.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Fields.h"

namespace engine {

std::shared_ptr<Material> Renderer::OwnMaterial() {
    // m_own remembers the last private copy, so repeated calls return the same material; assigning
    // a different one to the field makes the next call clone again.
    if (!material || material != m_own.lock()) {
        material = material ? material->Clone() : std::make_shared<Material>();
        m_own = material;
    }
    return material;
}

void Renderer::Fields(FieldVisitor& v) {
    v("material", material);
    v("sortingOrder", sortingOrder);
}

bool IsTransparent(const Material* material) {
    if (!material) return false;
    std::string shader = material->shader;
    std::transform(shader.begin(), shader.end(), shader.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* kind : {"transparent", "particle", "sprite", "ui"})
        if (shader.find(kind) != std::string::npos) return true;
    return material->GetColor().a < 1.0f;
}

}  // namespace engine
