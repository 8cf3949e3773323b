#pragma once
// ChangeImgTool55: switches the image on its object between the sprites of a list.

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

class ChangeImgTool55 : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> arrSprite;
    engine::Ref<engine::Image> com;  // the image on this object, found on first use

    // Shows arrSprite[index] at its native size; a negative index changes nothing, an index
    // past the list logs an error and changes nothing.
    void ChangImg(int index);
    void Fields(engine::FieldVisitor& v) override;
};
