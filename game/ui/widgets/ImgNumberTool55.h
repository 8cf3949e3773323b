#pragma once
// ImgNumberTool55: shows a number as a row of digit sprites ("number/<digit>"), one child per
// character, centred on the object's origin `fontWidth` apart. A row wider than `maxWidth`
// shrinks the object's x and z scale so that it fits.

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"

class ImgNumberTool55 : public engine::Behaviour {
public:
    float maxWidth = 1;
    float fontWidth = 0.25f;
    engine::Ref<engine::GameObject> numOne;  // the digit template; the child "numOne" when not set
    std::string strNum;                      // the text shown
    std::map<std::string, std::shared_ptr<engine::Sprite>> imgPool;  // digit text -> sprite
    glm::vec3 initScale{1.0f};

    void Awake() override;
    // Shows `number` (nothing happens when it is already shown).
    void setNum(const std::string& number);
    // Gives the sprite renderer of `digit` the sprite of `num`; a missing sprite leaves it empty.
    void setImg(engine::Transform& digit, const std::string& num);
    void Fields(engine::FieldVisitor& v) override;
};
