#pragma once
// RawImage: a Graphic that draws a texture (or its colour without one) over its rectangle,
// showing the part of the texture given by uvRect (x, y, width, height in 0..1, v up).
// Directly assigned fields are noticed in LateUpdate, as for Image.

#include <memory>

#include "engine/Graphic.h"
#include "engine/Texture.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    engine::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void SetTexture(std::shared_ptr<Texture> t) {
        texture = std::move(t);
        SetVerticesDirty();
    }
    void SetUvRect(const engine::Rect& r) {
        uvRect = r;
        SetVerticesDirty();
    }
    // Sizes the rectangle to the texture's pixel size times the uvRect's size.
    void SetNativeSize();

    std::shared_ptr<Texture> MainTexture() const override { return texture; }
    void LateUpdate() override;
    void Fields(FieldVisitor& v) override;

protected:
    void PopulateMesh(std::vector<UIVertex>& out) override;

private:
    Color m_builtColor{0.0f};
    engine::Rect m_builtUv;
};

}  // namespace engine
