#pragma once
// Graphic: the base of drawn interface elements (images, texts). It carries the colour and
// an optional material; nullptr means the toolkit's default material.

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Material.h"

namespace engine {

class Graphic : public Behaviour {
public:
    Color color = colors::White;
    std::shared_ptr<Material> material;
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
