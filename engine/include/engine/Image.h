#pragma once
// Image: a Graphic that draws a sprite (or a plain rectangle in its colour without one).
//   Simple  the sprite stretched over the rectangle (or fitted, with preserveAspect)
//   Sliced  nine patches: the sprite's borders keep their size, the middle stretches
//   Filled  only a part of the rectangle, fillAmount 0..1 of it: horizontally (origin 0 left,
//           1 right), vertically (0 bottom, 1 top) or radially around the centre through 360
//           degrees (origin 0 bottom, 1 right, 2 top, 3 left; clockwise or not). Raycasts
//           hit the filled part only.
// Sizes of sprite pixels in the interface: one pixel is 100 / pixelsPerUnit canvas units.
// Fields may be assigned directly (a tween writing `color`, code writing `fillAmount`): the
// image notices in LateUpdate and rebuilds its mesh; the setters rebuild at once.

#include <memory>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;  // serialized as "imageType"
    bool preserveAspect = false;
    bool fillCenter = true;  // Sliced: draw the middle patch
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;

    void SetSprite(std::shared_ptr<Sprite> s) {
        sprite = std::move(s);
        SetVerticesDirty();
    }
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixel size (scaled by 100 / pixelsPerUnit); the
    // anchors collapse onto anchorMin so that the size is the size delta.
    void SetNativeSize();

    std::shared_ptr<Texture> MainTexture() const override;
    bool Raycast(glm::vec2 screenPoint, const Camera* camera) const override;
    void LateUpdate() override;
    void Fields(FieldVisitor& v) override;

    // True when a point of the rectangle's local space is on the drawn (filled) part.
    bool IsFilledAt(glm::vec2 local) const;

protected:
    void PopulateMesh(std::vector<UIVertex>& out) override;

private:
    struct BuiltState {
        Color color{0.0f};
        const Sprite* sprite = nullptr;
        ImageType type = ImageType::Simple;
        bool preserveAspect = false, fillCenter = true, fillClockwise = true;
        FillMethod fillMethod = FillMethod::Radial360;
        int fillOrigin = 0;
        float fillAmount = 1.0f;
        bool operator==(const BuiltState&) const = default;
    };
    BuiltState CurrentState() const;
    BuiltState m_built;
    // The rectangle the sprite covers (the whole rectangle, or fitted with preserveAspect).
    engine::Rect DrawRect() const;
    glm::vec4 SpriteUv() const;
    void AddSliced(std::vector<UIVertex>& out, const engine::Rect& r, glm::vec4 uv) const;
    void AddFilled(std::vector<UIVertex>& out, const engine::Rect& r, glm::vec4 uv) const;
};

}  // namespace engine
