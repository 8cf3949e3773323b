#pragma once
// Material: the colours, texture and texture placement that a renderer draws with.
// Named colours follow the shader's property names ("_Color" is the main colour,
// particle materials tint with "_TintColor").

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Object.h"

namespace engine {

class Texture;

class Material : public Object {
public:
    std::string name;
    std::string shader;  // the shader's resource name, e.g. "shader/gray"
    std::shared_ptr<Texture> mainTexture;
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec2 mainTextureScale{1.0f};

    Color GetColor(const std::string& property = "_Color") const {
        auto it = m_colors.find(property);
        return it == m_colors.end() ? colors::White : it->second;
    }
    void SetColor(const std::string& property, const Color& c) { m_colors[property] = c; }
    void SetColor(const Color& c) { m_colors["_Color"] = c; }
    bool HasColor(const std::string& property) const { return m_colors.count(property) != 0; }

    // A copy with the same shader, texture, placement and colours, e.g. a renderer's own
    // material that can change without changing the other users of this one.
    std::shared_ptr<Material> Clone() const {
        auto copy = std::make_shared<Material>();
        copy->name = name + " (Instance)";
        copy->shader = shader;
        copy->mainTexture = mainTexture;
        copy->mainTextureOffset = mainTextureOffset;
        copy->mainTextureScale = mainTextureScale;
        copy->m_colors = m_colors;
        return copy;
    }

private:
    std::map<std::string, Color> m_colors;
};

}  // namespace engine
